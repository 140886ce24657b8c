// The benchmark program's main comes from Google Benchmark; each file adds its own cases.
#include <benchmark/benchmark.h>

#include <vector>

static void BM_MemoryFloor(benchmark::State &state)
{
    std::vector<unsigned char> source(64 << 20, 1), target(64 << 20);
    for (auto _ : state) {
        std::copy(source.begin(), source.end(), target.begin());
        benchmark::DoNotOptimize(target.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(source.size()));
}
BENCHMARK(BM_MemoryFloor)->Unit(benchmark::kMillisecond);
