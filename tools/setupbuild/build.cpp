/*
 * Assembles the list of files a distribution ships, and checks the source folder before anything
 * is packed. MakeDistribution reads the source folder, adds setup.exe and one library per language
 * from the program folder, then adds the source folder's own files. It then fills a PRODUCT with
 * archive members, folder levels, shipped names and setup.exe's icons for CheckConfiguration and
 * the hook library check. Only when diagnostics allow it does it pack folder archives into memory
 * and sort the list by NameKey, leaving the first entry in place.
 */
#include "tools/setupbuild/build.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "tools/setupbuild/cfgcheck.h"
#include "tools/setupbuild/hookcheck.h"
#include "tools/setupbuild/names.h"
#include "tools/setupbuild/packing.h"
#include "tools/setupbuild/pefile.h"
#include "tools/setupbuild/source.h"

namespace fs = std::filesystem;

namespace SETUPBUILD {

namespace {

DISTFILE FromFile(const std::string& name, const fs::path& from) {
  DISTFILE f;
  f.Name = name;
  f.From = from;
  return f;
}

// setup.exe and the wanted language libraries from the build.
void AddProgramFiles(const OPTIONS& options, DIAGNOSTICS* diagnostics, DISTRIBUTION* distribution) {
  // setup.exe is pushed first so that, when found, it is the entry the final sort leaves in front.
  std::vector<std::string> names{"setup.exe"};
  for (const std::string& language : options.Languages) names.push_back("setup" + language + ".dll");
  for (const std::string& name : names) {
    fs::path from = options.ProgramDir / name;
    std::error_code ec;
    // A missing file is reported and skipped, so the others are still added and each missing one
    // gets its own finding.
    if (!fs::is_regular_file(from, ec)) {
      diagnostics->Error(from.generic_string(), 0, "", "missing: setup.exe and its language libraries come from here (--program-dir)");
      continue;
    }
    distribution->Files.push_back(FromFile(name, from));
  }
}

// Every member name and every folder level above it, as setup compares them.
void AddMembers(const ARCHIVESOURCE& archive, PRODUCT* product) {
  for (const std::string& member : archive.Members) {
    std::string key = NameKey(member);
    product->Members.insert(key);
    // Each '/' marks one more folder prefix: 'docs/en/a.txt' adds the member itself and the
    // folders 'docs' and 'docs/en'.
    for (size_t slash = key.find('/'); slash != std::string::npos; slash = key.find('/', slash + 1))
      product->Folders.insert(key.substr(0, slash));
  }
}

bool AddArchive(const ARCHIVESOURCE& archive, bool quiet, DIAGNOSTICS* diagnostics, DISTRIBUTION* distribution) {
  // A ready archive is shipped from its path and a folder is packed into memory; a kAbsent archive
  // adds nothing and still returns true.
  if (archive.Kind == ARCHIVESOURCE::kReady) {
    distribution->Files.push_back(FromFile(archive.FileName, archive.Path));
  } else if (archive.Kind == ARCHIVESOURCE::kFolder) {
    if (!quiet) std::printf("packing %s: %zu members\n", archive.FileName.c_str(), archive.Entries.size());
    DISTFILE packed;
    packed.Name = archive.FileName;
    packed.InMemory = true;
    std::string error;
    if (!PackFolder(archive, &packed.Data, &error)) {
      diagnostics->Error(archive.Path.generic_string(), 0, "", error);
      return false;
    }
    distribution->Files.push_back(std::move(packed));
  }
  return true;
}

}  // namespace

int MakeDistribution(const OPTIONS& options, DIAGNOSTICS* diagnostics, DISTRIBUTION* distribution) {
  *distribution = DISTRIBUTION{};
  SOURCEFOLDER source;
  if (!ReadSourceFolder(options.Source, &source, diagnostics)) {
    diagnostics->Error(options.Source.generic_string(), 0, "", "cannot read this folder");
    return kExitCannotWrite;
  }
  AddProgramFiles(options, diagnostics, distribution);
  for (const fs::path& f : source.Files) distribution->Files.push_back(FromFile(f.filename().string(), f));

  PRODUCT product;
  product.Source = &source;
  product.Languages = options.Languages;
  // Without the members (an archive missing or unreadable, already a
  // finding) every reference to one would be a finding more.
  product.MembersKnown = diagnostics->Errors() == 0;
  AddMembers(source.Setup, &product);
  AddMembers(source.Custom, &product);
  // Shipped is filled before the archives are packed, so the archive names are added on their own
  // below.
  for (const DISTFILE& f : distribution->Files) product.Shipped.insert(NameKey(f.Name));
  PEFACTS setupExe;
  std::string why;
  // A setup.exe that can't be read is not reported here; SetupIconsKnown stays false to mark it.
  product.SetupIconsKnown = ReadPeFile(options.ProgramDir / "setup.exe", &setupExe, &why);
  product.SetupIcons = setupExe.IconIds;
  for (const ARCHIVESOURCE* a : {&source.Setup, &source.Custom})
    if (a->Kind != ARCHIVESOURCE::kAbsent) product.Shipped.insert(a->FileName);
  // setup.cfg is checked only when the source has one, and the hook library only when
  // SETUPHOOK.DLL is found.
  if (!source.Cfg.empty()) CheckConfiguration(product, diagnostics);
  const fs::path hook = source.FindFile("SETUPHOOK.DLL");
  if (!hook.empty()) CheckHookLibrary(hook, source.Shown(hook.filename().string()), diagnostics);
  // Returns before packing, so a faulty source never costs the packing of its folders.
  if (diagnostics->Stops(options.Strict)) return kExitSourceErrors;

  for (const ARCHIVESOURCE* a : {&source.Setup, &source.Custom})
    if (!AddArchive(*a, options.Quiet, diagnostics, distribution)) return kExitCannotWrite;
  // setup.exe first, then by name: the order the folder is listed in.
  std::stable_sort(distribution->Files.begin() + 1, distribution->Files.end(),
                   [](const DISTFILE& a, const DISTFILE& b) { return NameKey(a.Name) < NameKey(b.Name); });
  return kExitBuilt;
}

}  // namespace SETUPBUILD
