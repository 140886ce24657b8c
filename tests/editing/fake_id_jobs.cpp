/*
 * Builds job functions for the ID photo controller around one shared state record: the render and
 * the save dialog each log what they were asked, then answer from the delay, failure text and
 * chosen path that a test has set there.
 */
#include "fake_id_jobs.h"

#include "base/errors.h"

#include <QFile>

namespace lumivare::testing {

namespace {

QCoro::Task<QString> render(std::shared_ptr<FakeIdJobState> state, RenderCall call)
{
    state->renders.append(call);
    // Taken before the wait, so overlapping renders keep their own numbers: a slow first one still
    // writes "jpeg 1" after the second has finished.
    const int n = int(state->renders.size());
    if (state->renderTime.count() > 0) {
        auto working = state->clock->sleep(state->renderTime);
        co_await working;
    }
    if (state->failure)
        throw Error(*state->failure);
    QFile file(call.outputPath);
    // NewOnly refuses a file that already exists, so each successful render needs a fresh output
    // path.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(fakeRenderBytes(n)) < 0)
        throw FileSystemError("could not write " + call.outputPath);
    co_return call.outputPath;
}

QCoro::Task<std::optional<QString>> pick(std::shared_ptr<FakeIdJobState> state, QString suggestedName)
{
    state->suggestedNames.append(suggestedName);
    co_return state->chosenPath;
}

} // namespace

QByteArray fakeRenderBytes(int n)
{
    return "jpeg " + QByteArray::number(n);
}

IdPhotoJobs fakeIdJobs(std::shared_ptr<FakeIdJobState> state)
{
    IdPhotoJobs jobs;
    jobs.render = [state](PhotoPtr photo, IdPhotoSpec spec, quint32 background, QString outputPath, int count,
                          double angle) {
        return render(state, RenderCall{photo->path, spec.name, background, outputPath, count, angle});
    };
    jobs.pickSaveLocation = [state](QString suggestedName, std::vector<FileTypeGroup> groups) {
        // The tool offers JPEG only.
        if (groups.size() != 1 || groups[0].label != "JPEG" || groups[0].extensions != QStringList{"jpg"})
            throw std::logic_error("unexpected file types");
        return pick(state, suggestedName);
    };
    return jobs;
}

} // namespace lumivare::testing
