#include "disc_walk.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace discread {

bool walkImage(const win32::DiscImage& image,
               const std::function<void(const std::string& path, const win32::DiscEntry&)>& visit,
               const std::function<void(const std::string& path)>& unreadable) {
  bool whole = true;
  // Folders still to list, with their paths, the next one last: a stack of our own, since a
  // damaged image may nest folders deeper than the call stack goes.
  std::vector<std::pair<std::string, win32::DiscEntry>> pending{{"", image.find({}).entry}};
  std::set<uint64_t> seen{pending.back().second.where};
  while (!pending.empty()) {
    auto [path, folder] = std::move(pending.back());
    pending.pop_back();
    const std::optional<std::vector<win32::DiscEntry>> entries = image.list(folder);
    if (!entries) {
      unreadable(path);
      whole = false;
      continue;
    }
    const size_t firstFolder = pending.size();
    for (const win32::DiscEntry& entry : *entries) {
      const std::string inner = path.empty() ? entry.name : path + "\\" + entry.name;
      if (entry.folder && !seen.insert(entry.where).second) {
        unreadable(inner);
        whole = false;
        continue;
      }
      visit(inner, entry);
      if (entry.folder) pending.emplace_back(inner, entry);
    }
    // The folders of this one are walked in the image's order, the first of them next.
    std::reverse(pending.begin() + static_cast<ptrdiff_t>(firstFolder), pending.end());
  }
  return whole;
}

}  // namespace discread
