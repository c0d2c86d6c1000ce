/*
 * Builds one executable from a distribution. It takes setup.exe's image with any signature
 * removed, appends each file while recording its offset, length and SHA-256 in a manifest, and
 * then appends the manifest and pads it to 8 bytes. A seal holding the manifest's place and hash
 * and the payload's end is written into setup.exe's seal section. Everything goes to output plus
 * ".partial", which is renamed onto output only when complete and removed on failure.
 */
#include "tools/setupbuild/onefile.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "setup/payload/manifest.h"
#include "setup/payload/pelayout.h"
#include "setup/payload/seal.h"
#include "setup/payload/sha256.h"
#include "tools/setupbuild/names.h"
#include "tools/setupbuild/packaging.h"
#include "tools/setupbuild/signing.h"

namespace fs = std::filesystem;

namespace SETUPBUILD {

namespace {

// Files are streamed in blocks of 1 MiB.
constexpr std::size_t kBlock = 1u << 20;

bool ReadWhole(const DISTFILE& file, std::vector<std::uint8_t>* bytes, std::string* error) {
  if (file.InMemory) {
    *bytes = file.Data;
    return true;
  }
  std::ifstream in(file.From, std::ios::binary);
  // The whole file is read into memory; a file that cannot be opened or fails while reading is an
  // error.
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad() || !in.is_open()) {
    *error = "cannot read " + file.From.string();
    return false;
  }
  return true;
}

// setup.exe as the container's image: any signature cut off, the
// certificate-table entry and the checksum cleared (the signing tool sets
// them again), padded to a multiple of 8.
bool ContainerImage(const DISTFILE& setup, std::vector<std::uint8_t>* image, PAYLOAD::PELAYOUT* layout,
                    std::string* error) {
  if (!ReadWhole(setup, image, error)) return false;
  // ReadPeLayout is given only the header span, or less when the file is shorter than that.
  std::size_t span = image->size() < PAYLOAD::PeHeaderSpan ? image->size() : PAYLOAD::PeHeaderSpan;
  if (!PAYLOAD::ReadPeLayout(image->data(), span, layout)) {
    *error = setup.Name + " is not a Windows program";
    return false;
  }
  // The seal must fit both within the section's room and within the file.
  if (layout->SealOffset == 0 || layout->SealRoom < PAYLOAD::SealSize || layout->SealOffset + PAYLOAD::SealSize > image->size()) {
    *error = setup.Name + " has no " + PAYLOAD::SealSectionName + " section: it cannot carry a payload";
    return false;
  }
  // Everything from the certificate offset on is cut off, which removes an appended signature.
  if (layout->CertificateOffset != 0 && layout->CertificateOffset <= image->size())
    image->resize(layout->CertificateOffset);
  std::memset(image->data() + layout->CertificateEntryOffset, 0, 8);
  std::memset(image->data() + layout->ChecksumOffset, 0, 4);
  // Padded with zeros to a multiple of 8: an image of 1001 bytes becomes 1008.
  image->resize((image->size() + 7) / 8 * 8, 0);
  return true;
}

bool IsArchiveName(const std::string& name) {
  // The ".fil" suffix is matched in any case, and the name must be longer than the suffix:
  // "setup.fil" is an archive, ".fil" is not.
  return name.size() > 4 && SameName(name.substr(name.size() - 4), ".fil");
}

// Appends file to out, hashing it on the way.
bool AppendFile(const DISTFILE& file, std::ofstream& out, PAYLOAD::ENTRY* entry, std::string* error) {
  // Hashing and counting while writing means each file is read only once.
  PAYLOAD::SHA256 hash;
  std::uint64_t length = 0;
  if (file.InMemory) {
    out.write(reinterpret_cast<const char*>(file.Data.data()), static_cast<std::streamsize>(file.Data.size()));
    hash.Add(file.Data.data(), file.Data.size());
    length = file.Data.size();
  } else {
    std::ifstream in(file.From, std::ios::binary);
    if (!in.is_open()) {
      *error = "cannot read " + file.From.string();
      return false;
    }
    std::vector<char> block(kBlock);
    while (in) {
      in.read(block.data(), static_cast<std::streamsize>(block.size()));
      std::streamsize got = in.gcount();
      // gcount is 0 once the end of the file has been reached.
      if (got <= 0) break;
      out.write(block.data(), got);
      hash.Add(block.data(), static_cast<std::size_t>(got));
      length += static_cast<std::uint64_t>(got);
    }
    // bad() separates a failed read from the normal end of the file. Failures of out are caught
    // later, when WriteContainer checks out after close.
    if (in.bad()) {
      *error = "cannot read " + file.From.string();
      return false;
    }
  }
  entry->Length = length;
  if (!hash.Finish(&entry->Hash)) {
    *error = "no SHA-256 for " + file.Name;
    return false;
  }
  return true;
}

bool WriteContainer(const DISTRIBUTION& distribution, const fs::path& to, std::string* error) {
  // setup.exe is also among Files, so besides serving as the image it is appended again as an
  // entry.
  const DISTFILE* setup = distribution.Find("setup.exe");
  if (setup == nullptr) {
    *error = "the distribution has no setup.exe";
    return false;
  }
  std::vector<std::uint8_t> image;
  PAYLOAD::PELAYOUT layout;
  if (!ContainerImage(*setup, &image, &layout, error)) return false;
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  PAYLOAD::MANIFEST manifest;
  // Offsets are counted from the start of the container, so the first file's offset is the padded
  // image size.
  std::uint64_t at = image.size();
  for (const DISTFILE& file : distribution.Files) {
    // A name IsPlainEntryName refuses ends the build; WriteOneFile then removes the partial file.
    if (!PAYLOAD::IsPlainEntryName(file.Name.c_str())) {
      *error = "setup cannot take the name " + file.Name + " as it stands";
      return false;
    }
    PAYLOAD::ENTRY entry;
    entry.Kind = IsArchiveName(file.Name) ? PAYLOAD::ENTRYKIND::Archive : PAYLOAD::ENTRYKIND::File;
    entry.Name = STRING(file.Name.c_str());
    entry.Offset = at;
    if (!AppendFile(file, out, &entry, error)) return false;
    at += entry.Length;
    manifest.push_back(entry);
  }
  STRING text = PAYLOAD::ComposeManifest(manifest);
  PAYLOAD::SEAL seal;
  // The manifest follows the last file, and its hash covers exactly the text that is written.
  seal.ManifestOffset = at;
  seal.ManifestLength = static_cast<std::uint64_t>(text.StrLen);
  PAYLOAD::SHA256 hash;
  hash.Add(text.Buffer, static_cast<std::size_t>(text.StrLen));
  if (!hash.Finish(&seal.ManifestHash)) {
    *error = "no SHA-256 for the manifest";
    return false;
  }
  out.write(text.Buffer, text.StrLen);
  at += static_cast<std::uint64_t>(text.StrLen);
  static const char zeros[8] = {};
  // The payload end is padded to 8: at 1013, 3 zeros are written and PayloadEnd is 1016.
  out.write(zeros, static_cast<std::streamsize>((8 - at % 8) % 8));
  seal.PayloadEnd = (at + 7) / 8 * 8;
  std::uint8_t sealBytes[PAYLOAD::SealSize];
  PAYLOAD::SealBytes(seal, sealBytes);
  // The image was written first, and SealOffset plus SealSize was checked to lie within it, so the
  // seal overwrites the seal section in place.
  out.seekp(static_cast<std::streamoff>(layout.SealOffset));
  out.write(reinterpret_cast<const char*>(sealBytes), sizeof sealBytes);
  out.close();
  // Checking after close catches any write failure since the stream was opened.
  if (!out) {
    *error = "cannot write " + to.string();
    return false;
  }
  return true;
}

}  // namespace

bool WriteOneFile(const DISTRIBUTION& distribution, const fs::path& output, std::string* error) {
  fs::path partial = output;
  // For "product.exe" the partial file is "product.exe.partial".
  partial += ".partial";
  bool written = WriteContainer(distribution, partial, error);
  std::error_code ec;
  // The name output only ever appears once the container is complete.
  if (written) fs::rename(partial, output, ec);
  if (written && !ec) return true;
  if (written) *error = "cannot rename " + partial.string() + " to " + output.string() + ": " + ec.message();
  // Reached on any failure, including a failed rename, so no partial file is left behind.
  fs::remove(partial, ec);
  return false;
}

}  // namespace SETUPBUILD
