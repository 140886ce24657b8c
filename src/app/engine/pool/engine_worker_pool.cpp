#include "engine/pool/engine_worker_pool.h"

#include "base/off_thread.h"

#include <opencv2/imgproc.hpp>

namespace lumivare {

namespace {

// OpenCV builds the tables of its Lab and HLS conversions on first use without a lock: two
// workers converting at once would each build them, one reading the other's half-built tables.
// One small conversion of each kind before the workers start builds them once.
bool buildColorTables()
{
    cv::Mat pixel(1, 1, CV_8UC3, cv::Scalar(40, 120, 200));
    cv::Mat wide;
    pixel.convertTo(wide, CV_32F, 1.0 / 255);
    for (const cv::Mat &image : {pixel, wide})
        for (const auto &[there, back] :
             {std::pair{cv::COLOR_BGR2Lab, cv::COLOR_Lab2BGR}, std::pair{cv::COLOR_BGR2HLS, cv::COLOR_HLS2BGR}}) {
            cv::Mat converted;
            cv::Mat restored;
            cv::cvtColor(image, converted, there);
            cv::cvtColor(converted, restored, back);
        }
    return true;
}

} // namespace

EngineWorkerPool *EngineWorkerPool::instance_ = nullptr;

QCoro::Task<EngineWorkerPool *> EngineWorkerPool::start(std::optional<QString> modelsFolder)
{
    if (instance_)
        co_return instance_;
    auto creating = create(modelsIn(std::move(modelsFolder)));
    std::unique_ptr<EngineWorkerPool> pool = co_await creating;
    if (!instance_)
        instance_ = pool.release(); // kept until the process ends, like its workers
    co_return instance_;
}

QCoro::Task<std::unique_ptr<EngineWorkerPool>> EngineWorkerPool::create(ModelsFactory models)
{
    auto tables = runOffThread(&buildColorTables);
    co_await tables;
    auto first = EngineWorker::spawn(models);
    auto second = EngineWorker::spawn(models);
    auto third = EngineWorker::spawn(models, kLowPriorityDecodeLanes);
    std::unique_ptr<EngineWorkerPool> pool(new EngineWorkerPool);
    pool->ordinary_[0] = co_await first;
    pool->ordinary_[1] = co_await second;
    pool->lowPriority_ = co_await third;
    co_return std::move(pool);
}

ModelsFactory EngineWorkerPool::modelsIn(std::optional<QString> folder)
{
    if (!folder)
        return {};
    return [folder = *folder]() -> std::unique_ptr<AiModels> { return std::make_unique<OnnxModels>(folder); };
}

EngineWorker &EngineWorkerPool::choose(bool lowPriority)
{
    if (lowPriority)
        return *lowPriority_;
    return ordinary_[1]->pending() < ordinary_[0]->pending() ? *ordinary_[1] : *ordinary_[0];
}

QCoro::Task<JobAnswer> EngineWorkerPool::runJob(EngineJob job, bool lowPriority)
{
    auto sent = choose(lowPriority).run(std::move(job));
    JobAnswer answer = co_await sent;
    co_return answer;
}

std::array<int, 3> EngineWorkerPool::pendingCounts() const
{
    return {ordinary_[0]->pending(), ordinary_[1]->pending(), lowPriority_->pending()};
}

} // namespace lumivare
