// One libFuzzer program; BASTIVOR_FUZZ_TARGET names the entry it drives (see fuzz_entries.h).
#include <cstdio>
#include <cstdlib>

#include "fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bastivor::fuzz::Entry entry = bastivor::fuzz::FindEntry(BASTIVOR_FUZZ_TARGET);
  if (!entry) {
    std::fprintf(stderr, "no fuzz entry named %s\n", BASTIVOR_FUZZ_TARGET);
    std::abort();
  }
  entry(data, size);
  return 0;
}
