/*
 * Times the number reader on generated texts of about 4 MiB, served from memory by the fake
 * platform. reader_throughputs registers one benchmark for each text, runs them with a collector
 * as the reporter, and returns what it gathered. The byte count that read_all sets gives each run
 * the rate that the collector looks up.
 */
#include "reader_throughput.h"

#include <benchmark/benchmark.h>

#include <cstdint>

#include "console/number_reader.h"
#include "double/fake_platform.h"
#include "platform/posix/block_size.h"

namespace bench {

namespace {

std::string repeated(const std::string& unit, std::size_t size) {
    std::string text;
    // Only whole units are added, so the text may run past size: 10-byte units for 4194304 bytes
    // give 4194310. An empty unit would never end the loop.
    while (text.size() < size) {
        text += unit;
    }
    return text;
}

constexpr std::size_t input_size = 4 << 20;

// Reads numbers until the input ends, from input in blocks of the size that
// the POSIX platform layer reads.
void read_all(benchmark::State& state, const std::string& input) {
    const std::vector<std::string> blocks = fake_platform::blocks_of(input, platform::posix::input_block_size);
    for (auto _ : state) {
        // Refilling the fake platform copies the blocks, which must stay out of the measured time.
        state.PauseTiming();
        fake_platform::reset().input_blocks = blocks;
        state.ResumeTiming();
        // Each iteration needs a fresh reader, as the last one ended failed.
        console::output_stream out;
        console::input_stream in{out};
        std::int16_t number = 0;
        while (!in.failed()) {
            in >> number;
        }
        benchmark::DoNotOptimize(number);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(input.size()));
}

// Collects each benchmark's bytes per second instead of printing them.
class collector : public benchmark::BenchmarkReporter {
public:
    // The vector is held by reference and must outlive the collector.
    explicit collector(std::vector<throughput>& figures) : figures_(figures) {}
    bool ReportContext(const Context& /*context*/) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            figures_.push_back({run.benchmark_name(), run.counters.at("bytes_per_second")});
        }
    }

private:
    std::vector<throughput>& figures_;
};

}  // namespace

std::vector<throughput> reader_throughputs() {
    const struct {
        const char* name;
        std::string input;
    } inputs[] = {
        {"white space", repeated(" \t\r\n", input_size) + "7"},
        {"a long run of digits", repeated("1234567890", input_size)},
        {"hexadecimal numbers", repeated("0x7fFF -0X1a2B\n", input_size)},
        {"typical numbers", repeated("7\n2\n5\n-310\r\n", input_size)},
    };
    for (const auto& input : inputs) {
        benchmark::RegisterBenchmark(input.name, read_all, input.input)->Unit(benchmark::kMillisecond);
    }
    std::vector<throughput> figures;
    collector reporter(figures);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Without this, a second call would run the first call's benchmarks again.
    benchmark::ClearRegisteredBenchmarks();
    return figures;
}

}  // namespace bench
