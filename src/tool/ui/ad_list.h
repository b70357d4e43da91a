#pragma once
// 广告列表: the advertisement list six windows carry. Filled once, when its window is
// created, with the titles of the notice as it stands then; a click opens the link of that
// same title (an http:// or https:// address only), also when the notice has changed since.
#include <QListWidget>
#include <functional>
#include <string>
#include <vector>

#include "tool/app_context.h"
#include "tool/notice_ad.h"

namespace qx {

class AdList : public QListWidget {
  Q_OBJECT

 public:
  using Opener = std::function<bool(const std::string& link)>;

  // An empty list named 广告列表; Fill gives it its titles.
  explicit AdList(QWidget* parent = nullptr);

  // The titles of ads, in order, in place of what the list held.
  void Fill(std::vector<NoticeAd> ads, Opener open);

 private:
  std::vector<NoticeAd> ads_;  // the entries the titles came from
  Opener open_;
};

// Fills the 广告列表 of window from the context's notice (nothing without one), opening links
// with the context's shell.
void FillAdList(QWidget* window, AppContext& context);

// A filled list for a window being built.
AdList* MakeAdList(AppContext& context, QWidget* parent);

}  // namespace qx
