#include "engine/pixels/lut3d.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace lumivare {

namespace {

bool endsWithCube(const std::string &path)
{
    if (path.size() < 5)
        return false;
    std::string tail = path.substr(path.size() - 5);
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == ".cube";
}

std::vector<std::uint8_t> readWholeFile(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes;
    if (file)
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (!file && !file.eof())
        throw FileSystemError(QStringLiteral("Could not read the look file"));
    return bytes;
}

} // namespace

std::shared_ptr<const Lut3d> LutCache::load(const std::string &path)
{
    const auto cached = std::find_if(entries_.begin(), entries_.end(), [&](const Entry &e) { return e.path == path; });
    if (cached != entries_.end()) {
        std::rotate(cached, cached + 1, entries_.end());
        return entries_.back().table;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return nullptr;
    const auto bytes = readWholeFile(path);
    auto table = std::make_shared<const Lut3d>(
        endsWithCube(path) ? Lut3d::parseCube(std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()))
                           : Lut3d::decode(bytes));
    entries_.push_back({path, table});
    while (entries_.size() > capacity_)
        entries_.erase(entries_.begin());
    return table;
}

std::shared_ptr<const Lut3d> Lut3d::load(const std::string &path)
{
    thread_local LutCache cache;
    return cache.load(path);
}

} // namespace lumivare
