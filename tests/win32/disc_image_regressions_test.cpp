// The disc image fuzzer's findings stay fixed: each kept input runs through the fuzzer's own
// entry (fuzz/disc_image_fuzzer.cpp), which opens it as an image, looks paths up and reads
// what it finds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

TEST(DiscImageFuzzFindings, StayFixed) {
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(DISC_IMAGE_REGRESSIONS_DIR)) {
    if (entry.path().extension() == ".md") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<uint8_t> input(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(LLVMFuzzerTestOneInput(input.data(), input.size()), 0);
    ++inputs;
  }
  EXPECT_GT(inputs, 0);
}

}  // namespace
