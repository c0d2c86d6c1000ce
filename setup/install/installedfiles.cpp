/*
 * Builds the "|"-joined list; HasMember decides whether a member needs a separator in front.
 */
#include "setup/install/installedfiles.h"

INSTALLEDFILES::INSTALLEDFILES() : List(""), HasMember(false) {}

void INSTALLEDFILES::AddMember(const char* name) {
  if (HasMember) List.Append("|");
  List.Append(name);
  HasMember = true;
}

void INSTALLEDFILES::AddCopied(const char* entry) {
  List.Append("|");
  List.Append(entry);
}
