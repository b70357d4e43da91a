#pragma once
// The remote notice as one record: the note's plain text, the fields of its update section,
// the downloadable files and the advertisement lines. Each file and each advertisement is
// one entry holding all its fields, so the lists that belong together can never differ in
// length.
#include <string>
#include <vector>

#include "tool/notice_ad.h"

namespace qx {

struct NoticeFile {
  std::string name;      // a file name as the notice writes it (not yet confined)
  std::string url;       // download address
  std::string md5;       // announced digest, as written
  std::string category;  // "微端", "引擎" or "工具" (anything else is kept as written)
};

struct NoticeRecord {
  std::string noteText;
  std::string version;  // an integer as text
  std::string forcedVersion;
  std::string cloudLink;        // the cloud-drive page of 手动下载
  std::string updateLink;       // the new version's download
  std::string updateDigest;     // its MD5 when announced (optional, not part of completeness)
  std::string updateLog;        // lines separated by CR LF
  std::string onlineAddress;    // answers the online count
  std::string feedbackAddress;  // 问题反馈
  std::string onlineCount;
  std::vector<NoticeFile> files;
  std::vector<NoticeAd> ads;
};

}  // namespace qx
