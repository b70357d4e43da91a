/*
 * Supplies the disclaimer text and records that it was accepted. The text is built once in UTF-8.
 * Acceptance is stored by writing the shown text, converted to GBK, to a file in the tool folder,
 * and DisclaimerOnFile checks only that this file exists.
 */
#include "app/disclaimer.h"

#include "common/files/file_ops.h"
#include "common/text/gbk.h"
#include "tool/tool_values.h"

namespace qx {

const std::string& DisclaimerText() {
  // A function-local static, built on the first call and kept for the life of the process, so the
  // returned reference stays valid.
  static const std::string text =
      "一. 本软件完全出于个人兴趣爱好，由本人在业余时间开发。\r\n\r\n"
      "二. 利用本软件所做出的任何东西，和本人无关。\r\n\r\n"
      "三. 本软件绝对不针对任何一款游戏或者游戏开发商，如果有人利用本软件开发非法东西，和本人无关。\r\n\r\n"
      "四. 因使用本软件而引致的任何意外、疏忽、合约毁坏、诽谤、版权或知识产权侵犯及其所造成的任何损失，"
      "本人概不负责，亦概不承担任何民事或刑事法律责任。\r\n\r\n"
      "五. 当你第一次开始使用本人所提供的任何软件及资源的那一刻起就将被视为对本声明全部内容的认可。"
      "同时您必须认可上述免责条款，方可使用本软件及资源。如有任何异议，建议立刻删除本软件及资源并且停止使用. "
      "\r\n\r\n"
      "六. 以上内容，本人保留最终解释权。";
  return text;
}

std::string DisclaimerFile(const std::string& toolDir) { return ToolFile(toolDir, "QX免责声明.txt"); }

bool DisclaimerOnFile(const std::string& toolDir) { return FileExists(DisclaimerFile(toolDir)); }

bool RecordDisclaimer(const std::string& toolDir, const std::string& shownText) {
  return WriteBytes(DisclaimerFile(toolDir), Utf8ToGbk(shownText));
}

}  // namespace qx
