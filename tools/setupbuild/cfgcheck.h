// setup.cfg checked as a compiler checks a source file: every key known to
// setup, every value in the form setup reads it, every file and member it
// names present in the distribution. Findings name file, line and key
// (diagnostics.h); the rules are written down in README's "Making a
// distribution" and beside each check.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "tools/setupbuild/diagnostics.h"
#include "tools/setupbuild/source.h"

namespace SETUPBUILD {

// What the references of setup.cfg resolve against.
struct PRODUCT {
  const SOURCEFOLDER* Source = nullptr;
  bool MembersKnown = true;              // false when an archive could not be read: no member is checked
  std::set<std::string> Members;         // NameKey of every member of both archives, as stored
  std::set<std::string> Folders;         // NameKey of every folder level above a member, without "/"
  std::set<std::string> Shipped;         // NameKey of every file of the distribution folder
  std::set<std::string> Copied;          // NameKey of every CopyToDest entry: installed beside the members
  std::vector<std::string> Languages;    // short names of the shipped language libraries
  bool SetupIconsKnown = false;          // setup.exe could be read
  std::vector<unsigned> SetupIcons;      // the ids of setup.exe's icons
};

// Checks the source's setup.cfg (and the advertising file it names).
void CheckConfiguration(const PRODUCT& product, DIAGNOSTICS* diagnostics);

}  // namespace SETUPBUILD
