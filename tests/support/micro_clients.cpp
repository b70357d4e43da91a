/*
 * Writes fixture micro-client folders of six kinds, each with its own configuration file names and
 * keys. Most name D:\16周年 as the client folder and 补丁 as the resources, or a path under it.
 * Configuration text is written as GBK through WriteGbk, and ReadGbk turns it back into UTF-8.
 * Three kinds get a PE image whose version resource carries a FileDescription, two get only the
 * bytes MZ as their program, and GEE gets no program file. An unknown kind writes nothing.
 */
#include "support/micro_clients.h"

#include "common/text/gbk.h"
#include "support/pe_maker.h"

namespace qx::test {
namespace {

// Joins with "/", e.g. In("D/mc1", "Config.ini") gives "D/mc1/Config.ini".
std::string In(std::string_view name, std::string_view file) { return std::string(name) + "/" + std::string(file); }

}  // namespace

void WriteGbk(const TempDir& dir, std::string_view name, std::string_view text) { dir.Write(name, Utf8ToGbk(text)); }

std::string ReadGbk(const TempDir& dir, std::string_view name) { return GbkToUtf8(dir.Read(name)); }

std::string ExecutableDescribed(std::u16string_view description) {
  const std::u16string text(description);
  // The same FileDescription goes into two string tables, so it is found whichever of the two
  // tables is read.
  return MakePeImage(MakeVersionBlock(
      {{StringTable{u"080404b0", {{u"FileDescription", text}}}, StringTable{u"040904b0", {{u"FileDescription", text}}}},
       {0x04b00804}}));
}

void MakeMicroClient(const TempDir& dir, std::string_view name, std::string_view kind) {
  if (kind == "GOM") {
    // The server's GatePort 8100 matches the ServerPort of the gate written next, and ServerHost
    // and ServerPort reappear as the last !serverinfo.txt entry.
    WriteGbk(dir, In(name, "UpdateServer/Config.ini"),
             "[Setup]\r\nMirFilePath=D:\\16周年\r\nPassword=RoadToSky\r\nServerHost=1.2.3.4\r\nServerPort=9100\r\n"
             "GatePort=8100\r\nResources=补丁\r\nGateAddr=0.0.0.0\r\n");
    WriteGbk(dir, In(name, "UpdateGate/UpdateGate.ini"), "[Setup]\r\nGatePort=8000\r\nServerPort=8100\r\n");
    WriteGbk(dir, In(name, "UpdateGate/!serverinfo.txt"),
             ";微端IP(支持域名):微端端口 关键字\r\n127.0.0.1:8888 默认\r\n127.0.0.1:8888 电信\r\n"
             "127.0.0.1:8888 网通\r\n1.2.3.4:9100 默认\r\n");
    dir.Write(In(name, "UpdateServer/UpdateServer.exe"), "MZ");
  } else if (kind == "GEE") {
    WriteGbk(dir, In(name, "微端程序/UpdateServer.ini"),
             "[Setup]\r\nMirClientPath=D:\\16周年\r\nPassword=KupT7\r\nUpdateServerPort=9100\r\nUpdateGatePort=8100\r\n"
             "ResourcesDir=补丁\r\n[UpdateGateList]\r\n1=0.0.0.0\r\n");
    WriteGbk(dir, In(name, "微端网关/Config.ini"), "[Setup]\r\nGatePort=8000\r\n");
    WriteGbk(dir, In(name, "微端网关/!serverinfo.txt"), ";微端IP:微端端口 关键字\r\n1.2.3.4:8100 默认\r\n");
  } else if (kind == "996") {
    // Kind 996 keeps its settings in one Config.ini beside a program described as WdClientServer.
    WriteGbk(dir, In(name, "Config.ini"),
             "[Setup]\r\nSearchDir=D:\\16周年\r\nWClientPass=381Q5\r\nWClientDir=补丁\r\nPort=8000\r\n");
    dir.Write(In(name, "WdServer.exe"), ExecutableDescribed(u"WdClientServer"));
  } else if (kind == "LEG") {
    // LEG names the resource folder inside FilePath instead of in a separate key.
    WriteGbk(dir, In(name, "Config.ini"),
             "[Setup]\r\nMicroServerIP=0.0.0.0\r\nMicroPort=8000\r\nFilePath=D:\\16周年\\补丁\r\n");
    dir.Write(In(name, "微端服务器.exe"), ExecutableDescribed(u"游戏微端服务器"));
  } else if (kind == "HEG") {
    WriteGbk(dir, In(name, "Config.ini"),
             "[Config]\r\nClientDir=D:\\16周年\r\nPassword=WQBT9\r\nServerPort=8000\r\nResources=补丁\r\n");
    dir.Write(In(name, "轻端.exe"), ExecutableDescribed(u"游戏轻端下载程序"));
  } else if (kind == "BLUE") {
    // BLUE's settings are JSON with forward-slash paths, each pointing below 补丁.
    WriteGbk(dir, In(name, "config.json"),
             "{\n    \"data_dir\": \"D:/16周年/补丁/DATA/\",\n    \"wav_dir\": \"D:/16周年/补丁/WAV/\",\n"
             "    \"map_dir\": \"D:/16周年/补丁/MAP/\",\n    \"port\": \"8000\"\n}");
    dir.Write(In(name, "MirPatchSvr.exe"), "MZ");
  }
}

}  // namespace qx::test
