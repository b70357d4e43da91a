/*
 * Edits an executable's parsed resource list around its MAINICON group. ReplaceMainIcon removes
 * every MAINICON group and the icons that only those groups used, picks free ids, and appends the
 * new icons followed by one new group. IconGroupFile goes the other way: it finds a group, looks
 * up each icon it names, and builds an .ico with MakeIconFile.
 */
#include "common/pe/main_icon.h"

#include <algorithm>
#include <set>

#include "common/pe/pe_resources.h"

namespace qx {
namespace {

const std::u16string kMainIconName = u"MAINICON";

bool SameNameIgnoringCase(const std::u16string& a, const std::u16string& b) {
  // Only ASCII letters are folded, so any other character must match exactly.
  const auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&upper](char16_t x, char16_t y) { return upper(x) == upper(y); });
}

// A named type never matches an id.
bool IsType(const Resource& r, std::uint32_t type) { return !r.type.IsNamed() && r.type.id == type; }

// The icon ids the groups name.
std::set<std::uint32_t> NamedIcons(const std::vector<Resource>& groups) {
  std::set<std::uint32_t> ids;
  // Groups that fail to parse contribute no ids.
  for (const Resource& group : groups)
    if (const auto entries = ParseIconGroup(group.data))
      for (const IconGroupEntry& entry : *entries) ids.insert(entry.id);
  return ids;
}

}  // namespace

bool IsMainIconGroup(const Resource& r) {
  return IsType(r, kIconGroupResourceType) && r.name.IsNamed() && SameNameIgnoringCase(r.name.name, kMainIconName);
}

void ReplaceMainIcon(std::vector<Resource>& resources, const std::vector<IconImage>& images) {
  std::vector<Resource> oldGroups, otherGroups;
  std::u16string name = kMainIconName;
  for (const Resource& r : resources) {
    if (IsMainIconGroup(r)) {
      // The first MAINICON found gives the new group its spelling, for example "MainIcon".
      if (oldGroups.empty()) name = r.name.name;  // the group keeps its spelling
      oldGroups.push_back(r);
    } else if (IsType(r, kIconGroupResourceType)) {
      otherGroups.push_back(r);
    }
  }
  // An icon named both by MAINICON and by another group is in kept, so it survives the erase.
  const std::set<std::uint32_t> kept = NamedIcons(otherGroups), dropped = NamedIcons(oldGroups);
  std::erase_if(resources, [&](const Resource& r) {
    if (IsMainIconGroup(r)) return true;
    return IsType(r, kIconResourceType) && !r.name.IsNamed() && dropped.contains(r.name.id) &&
           !kept.contains(r.name.id);
  });
  // New ids: none another group names or a remaining icon holds.
  std::set<std::uint32_t> taken = kept;
  // Every remaining numbered icon is taken, including icons that no group names.
  for (const Resource& r : resources)
    if (IsType(r, kIconResourceType) && !r.name.IsNamed()) taken.insert(r.name.id);
  std::vector<std::uint16_t> ids;
  // Ids are chosen from 1 upward, skipping taken ones. With {1, 2, 5} taken and three images, they
  // are 3, 4 and 6. If fewer free ids exist below 0x10000, only that many images are placed.
  for (std::uint32_t id = 1; ids.size() < images.size() && id <= 0xFFFF; ++id)
    if (!taken.contains(id)) ids.push_back(static_cast<std::uint16_t>(id));
  for (std::size_t i = 0; i < ids.size(); ++i)
    resources.push_back({{{}, kIconResourceType}, {{}, ids[i]}, kMainIconLanguage, 0, images[i].data});
  // The group lists only the images that received an id, so each entry pairs with an appended
  // icon.
  std::vector<IconImage> placed(images.begin(), images.begin() + static_cast<std::ptrdiff_t>(ids.size()));
  resources.push_back({{{}, kIconGroupResourceType}, {name, 0}, kMainIconLanguage, 0, MakeIconGroup(placed, ids)});
}

std::string IconGroupFile(const std::vector<Resource>& resources) {
  const Resource* group = nullptr;
  for (const Resource& r : resources) {
    if (IsMainIconGroup(r)) {
      group = &r;
      break;
    }
    // The first group is remembered but the loop keeps going, because a later MAINICON replaces it
    // and ends the search.
    if (!group && IsType(r, kIconGroupResourceType)) group = &r;
  }
  if (!group) return {};
  const auto entries = ParseIconGroup(group->data);
  if (!entries || entries->empty()) return {};
  std::vector<IconImage> images;
  for (const IconGroupEntry& entry : *entries) {
    const auto icon = std::find_if(resources.begin(), resources.end(), [&entry](const Resource& r) {
      // The first icon with that id is used, whatever its language.
      return IsType(r, kIconResourceType) && !r.name.IsNamed() && r.name.id == entry.id;
    });
    if (icon == resources.end()) return {};
    // Fields come from the group entry and the bytes from the icon resource.
    IconImage image = entry.image;
    image.data = icon->data;
    images.push_back(std::move(image));
  }
  return MakeIconFile(images);
}

}  // namespace qx
