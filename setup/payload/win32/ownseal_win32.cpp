// setup.exe's seal, in a section of its own so that the one-file writer
// finds it by the section table. Version 1 and nothing else: a plain
// setup.exe. The bytes are read through volatile, so that the compiler
// never takes the empty seal it sees here for the one the file carries.
#include "setup/payload/seal.h"

namespace {

__attribute__((section(".payseal"), used)) volatile const std::uint8_t SealOfThisProgram[PAYLOAD::SealSize] = {
    PAYLOAD::SealVersion};

}  // namespace

namespace PAYLOAD {

SEAL OwnSeal() {
  std::uint8_t bytes[SealSize];
  for (std::size_t i = 0; i < SealSize; ++i) bytes[i] = SealOfThisProgram[i];
  return SealOf(bytes);
}

}  // namespace PAYLOAD
