// PNG and Base64 over painted part textures, ours beside libpng at its default settings in the same
// run. Counters: "bytes" is the PNG (or, for skins, Base64 text) size, "vs_libpng" that size over
// libpng's for the same pictures.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/image/LibpngBaseline.h"
#include "bench/image/PartTexture.h"
#include "platform/image/Base64.h"
#include "platform/image/PngCodec.h"

namespace {

using gunsim_bench::LibpngDecode;
using gunsim_bench::LibpngEncode;
using Bytes = std::vector<std::uint8_t>;

// One part is 1024 x 1024, or 1,048,576 pixels.
constexpr int kSide = 1024;
constexpr int kSkinParts = 5;

// The pictures are painted on the first call and kept for the whole run, so both codecs work on
// the same ones. The seeds are fixed, 1234 to 1238 for the five parts, which keeps the parts
// different from each other but the same from run to run.
const std::vector<engine::Texture2D>& Parts() {
    static const std::vector<engine::Texture2D> parts = [] {
        std::vector<engine::Texture2D> v;
        for (int i = 0; i < kSkinParts; ++i)
            v.push_back(gunsim_bench::MakePartTexture(kSide, 1234u + static_cast<unsigned>(i)));
        return v;
    }();
    return parts;
}

// Without options this measures our defaults; BM_EncodePart_OursAt passes its own.
Bytes OursEncode(const engine::Texture2D& t, const engine::PngEncodeOptions& options = {}) {
    return std::move(engine::EncodePng(t, options).value());
}

// Each side's files, made once: the decode benchmarks read them and the counters compare against them.
const std::vector<Bytes>& LibpngFiles() {
    static const std::vector<Bytes> files = [] {
        std::vector<Bytes> v;
        for (const auto& t : Parts()) v.push_back(LibpngEncode(t));
        return v;
    }();
    return files;
}

// Written with our default options, so the decode and load benchmarks that read these files
// measure our decoder on what our encoder normally produces.
const std::vector<Bytes>& OurFiles() {
    static const std::vector<Bytes> files = [] {
        std::vector<Bytes> v;
        for (const auto& t : Parts()) v.push_back(OursEncode(t));
        return v;
    }();
    return files;
}

// Adds up the first count files. The count is not checked, so it must not exceed the number of
// files; the one-part benchmarks pass 1.
std::size_t TotalSize(const std::vector<Bytes>& files, int count) {
    std::size_t total = 0;
    for (int i = 0; i < count; ++i) total += files[static_cast<std::size_t>(i)].size();
    return total;
}

// Both sizes must be of the same kind, PNG bytes or Base64 characters, and libpngBytes must not be
// zero. A result of 900,000 against 1,000,000 gives 0.9, so below 1 means smaller than libpng.
void Report(benchmark::State& state, std::size_t bytes, std::size_t libpngBytes) {
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["vs_libpng"] = static_cast<double>(bytes) / static_cast<double>(libpngBytes);
}

// ------------------------------------------------------------------------------------ one part texture

void BM_EncodePart_Libpng(benchmark::State& state) {
    // Declared outside the loop so that the last pass's size is still there for the report.
    std::size_t size = 0;
    for (auto _ : state) size = LibpngEncode(Parts()[0]).size();
    // Here libpng is set against its own file of the same part, which makes this line the
    // reference at 1.
    Report(state, size, TotalSize(LibpngFiles(), 1));
}
BENCHMARK(BM_EncodePart_Libpng)->Unit(benchmark::kMillisecond);

void BM_EncodePart_Ours(benchmark::State& state) {
    std::size_t size = 0;
    for (auto _ : state) size = OursEncode(Parts()[0]).size();
    Report(state, size, TotalSize(LibpngFiles(), 1));
}
BENCHMARK(BM_EncodePart_Ours)->Unit(benchmark::kMillisecond);

// DoNotOptimize keeps the compiler from dropping a decode whose texture nobody reads.
void BM_DecodePart_Libpng(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(LibpngDecode(LibpngFiles()[0]));
}
BENCHMARK(BM_DecodePart_Libpng)->Unit(benchmark::kMillisecond);

void BM_DecodePart_Ours(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(engine::DecodePng(OurFiles()[0]));
}
BENCHMARK(BM_DecodePart_Ours)->Unit(benchmark::kMillisecond);

// Our decoder on libpng's file: the general path's speed on a file it did not write.
void BM_DecodePart_OursOfLibpngFile(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(engine::DecodePng(LibpngFiles()[0]));
}
BENCHMARK(BM_DecodePart_OursOfLibpngFile)->Unit(benchmark::kMillisecond);

// Where the default sits among other levels and filters.
void BM_EncodePart_OursAt(benchmark::State& state) {
    // Benchmark arguments are plain integers, so the filter travels as its enum value and is cast
    // back here. The order must match ArgNames and ArgsProduct below.
    const engine::PngEncodeOptions options{static_cast<int>(state.range(0)),
                                           static_cast<engine::PngFilter>(state.range(1))};
    std::size_t size = 0;
    for (auto _ : state) size = OursEncode(Parts()[0], options).size();
    Report(state, size, TotalSize(LibpngFiles(), 1));
}
// Four levels times three filters make 12 runs.
BENCHMARK(BM_EncodePart_OursAt)
    ->ArgNames({"level", "filter"})
    ->ArgsProduct({{1, 2, 4, 6},
                   {static_cast<int>(engine::PngFilter::Adaptive), static_cast<int>(engine::PngFilter::Up),
                    static_cast<int>(engine::PngFilter::Paeth)}})
    ->Unit(benchmark::kMillisecond);

// ------------------------------------------------------------------------------------ a five-part skin

// Saving a skin: each part to PNG, then to the Base64 text that is stored.
template <typename Encode>
std::size_t SaveSkin(Encode encode) {
    // The Base64 step is the same for both sides, so a difference between the two save benchmarks
    // comes from the encoder passed in. The summed length is returned for the report.
    std::size_t chars = 0;
    for (const auto& part : Parts()) chars += engine::Base64Encode(encode(part)).size();
    return chars;
}

// Works out the padded Base64 length without building the text: each started group of 3 bytes
// takes 4 characters. The division must come before the multiplication to round up to whole
// groups, so 10 bytes give 12 / 3 * 4 = 16.
std::size_t SkinTextSize(const std::vector<Bytes>& files) {
    std::size_t chars = 0;
    for (const auto& f : files) chars += (f.size() + 2) / 3 * 4;
    return chars;
}

void BM_SaveSkin_Libpng(benchmark::State& state) {
    std::size_t chars = 0;
    for (auto _ : state) chars = SaveSkin([](const engine::Texture2D& t) { return LibpngEncode(t); });
    // Compares text with text; the raw PNG sizes would make the ratio a third too high.
    Report(state, chars, SkinTextSize(LibpngFiles()));
}
BENCHMARK(BM_SaveSkin_Libpng)->Unit(benchmark::kMillisecond);

void BM_SaveSkin_Ours(benchmark::State& state) {
    std::size_t chars = 0;
    for (auto _ : state) chars = SaveSkin([](const engine::Texture2D& t) { return OursEncode(t); });
    Report(state, chars, SkinTextSize(LibpngFiles()));
}
BENCHMARK(BM_SaveSkin_Ours)->Unit(benchmark::kMillisecond);

// Prepares the stored form of a skin before the timed loops of the load benchmarks, so encoding is
// not part of their time.
std::vector<std::string> SkinTexts(const std::vector<Bytes>& files) {
    std::vector<std::string> texts;
    for (const auto& f : files) texts.push_back(engine::Base64Encode(f));
    return texts;
}

// Loading a skin: each stored text back to bytes, then to a texture.
void BM_LoadSkin_Libpng(benchmark::State& state) {
    const auto texts = SkinTexts(LibpngFiles());
    for (auto _ : state)
        for (const auto& text : texts)
            benchmark::DoNotOptimize(LibpngDecode(engine::Base64Decode(text).value()));
}
BENCHMARK(BM_LoadSkin_Libpng)->Unit(benchmark::kMillisecond);

void BM_LoadSkin_Ours(benchmark::State& state) {
    // Each side loads the files its own encoder wrote, so this time reflects our file format
    // choices as well as our decoder.
    const auto texts = SkinTexts(OurFiles());
    for (auto _ : state)
        for (const auto& text : texts)
            benchmark::DoNotOptimize(engine::DecodePng(engine::Base64Decode(text).value()));
}
BENCHMARK(BM_LoadSkin_Ours)->Unit(benchmark::kMillisecond);

// ------------------------------------------------------------------------------------ Base64 alone

void BM_Base64Encode(benchmark::State& state) {
    // A reference is enough, as the files are static and outlive the benchmark.
    const Bytes& png = OurFiles()[0];
    for (auto _ : state) benchmark::DoNotOptimize(engine::Base64Encode(png));
    // The rate counts PNG bytes going in.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(png.size()));
}
BENCHMARK(BM_Base64Encode)->Unit(benchmark::kMicrosecond);

void BM_Base64Decode(benchmark::State& state) {
    const std::string text = engine::Base64Encode(OurFiles()[0]);
    for (auto _ : state) benchmark::DoNotOptimize(engine::Base64Decode(text));
    // The rate counts Base64 characters, about 4/3 of the PNG's bytes, so it is not on the same
    // scale as the encode rate.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_Base64Decode)->Unit(benchmark::kMicrosecond);

}  // namespace
