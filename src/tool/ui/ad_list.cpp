/*
 * Keeps each AdList's notice entries next to its titles. A click then finds its link by row in
 * those stored entries, not in the notice as it stands now.
 */
#include "tool/ui/ad_list.h"

#include "common/ui/qt_text.h"
#include "tool/ui/open_link.h"

namespace qx {
namespace {

std::vector<NoticeAd> CurrentAds(AppContext& context) {
  // When currentAds is not set, the list is empty, rather than calling an empty std::function.
  return context.currentAds ? context.currentAds() : std::vector<NoticeAd>{};
}

}  // namespace

AdList::AdList(QWidget* parent) : QListWidget(parent) {
  setObjectName(QStringLiteral("广告列表"));
  connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const int index = row(item);
    // Rows outside ads_ are ignored, so a click can never index past the stored entries.
    if (index >= 0 && index < static_cast<int>(ads_.size()))
      OpenLink(ads_[static_cast<std::size_t>(index)].link, open_);
  });
}

void AdList::Fill(std::vector<NoticeAd> ads, Opener open) {
  ads_ = std::move(ads);
  open_ = std::move(open);
  // clear removes the old items, so row i again stands for ads_[i].
  clear();
  for (const NoticeAd& ad : ads_) addItem(ToQ(ad.title));
}

void FillAdList(QWidget* window, AppContext& context) {
  // A window with no 广告列表 child is left unchanged.
  if (auto* list = window->findChild<AdList*>(QStringLiteral("广告列表")))
    list->Fill(CurrentAds(context), context.openWithShell);
}

AdList* MakeAdList(AppContext& context, QWidget* parent) {
  auto* list = new AdList(parent);
  list->Fill(CurrentAds(context), context.openWithShell);
  return list;
}

}  // namespace qx
