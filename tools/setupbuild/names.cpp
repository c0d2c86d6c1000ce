/*
 * NameKey folds ASCII case and turns "\" into "/". SameName and EditDistance both compare names in
 * that form, and NearEnough sets how many edits still count as a mistyping.
 */
#include "tools/setupbuild/names.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace SETUPBUILD {

bool SameName(const std::string& a, const std::string& b) { return NameKey(a) == NameKey(b); }

std::string NameKey(const std::string& name) {
  std::string key = name;
  // The cast to unsigned char keeps bytes above 127 valid as arguments to tolower.
  for (char& c : key) c = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

// Levenshtein distance kept in a single row: diagonal holds the previous row's value at j-1.
// "setup.cfg" and "setpu.cfg" come out as 2, because swapping two letters counts as two changes.
size_t EditDistance(const std::string& a, const std::string& b) {
  const std::string x = NameKey(a), y = NameKey(b);
  std::vector<size_t> row(y.size() + 1);
  for (size_t j = 0; j <= y.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= x.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= y.size(); ++j) {
      size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[y.size()];
}

// 6 letters allow 2 edits, 12 allow 3, and 20 allow 5.
bool NearEnough(const std::string& name, size_t distance) { return distance <= std::max<size_t>(2, name.size() / 4); }

}  // namespace SETUPBUILD
