/*
 * Lists the entries of a folder named "card" plus one to six digits, as paths sorted by number; a
 * folder that cannot be opened gives an empty list.
 */
#include "drm_cards.h"

#include <algorithm>
#include <dirent.h>
#include <utility>

namespace lvdrv {

std::vector<std::string> drm_cards_in(const std::string & dir)
{
    std::vector<std::pair<unsigned long, std::string>> found;
    DIR * d = ::opendir(dir.c_str());
    if(d == nullptr) return {};
    while(const dirent * e = ::readdir(d)) {
        const std::string name = e->d_name;
        const std::string digits = name.substr(0, 4) == "card" ? name.substr(4) : "";
        /* Numbered as the kernel numbers them; card10 comes after card9. */
        if(digits.empty() || digits.size() > 6 ||
           !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        // One to six digits are left here, so stoul can neither fail to convert nor overflow.
        found.emplace_back(std::stoul(digits), dir + "/" + name);
    }
    ::closedir(d);
    // Pairs compare by number, then by path, so card01 and card1 also have a fixed order.
    std::sort(found.begin(), found.end());
    std::vector<std::string> paths;
    for(auto & f : found) paths.push_back(std::move(f.second));
    return paths;
}

} // namespace lvdrv
