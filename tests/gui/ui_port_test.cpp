/*
 * Tests of QtUiPort and the small widget helpers beside it: the self-closing notice, Post from a
 * worker, the message, question, text and folder dialogs, the conversion of filter strings,
 * HoverTip, NumberBox and DropTarget. Dialog tests register a WhenModal handler before the
 * blocking call, so the handler can read and answer the dialog and let the call return. Tests with
 * paths use a TempDrive on D, so results are checked in drive form such as D:\Mir. Input is mostly
 * delivered as synthetic events through QApplication::sendEvent.
 */
#include <QCursor>
#include <QDropEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QThread>
#include <QToolTip>
#include <QUrl>
#include <atomic>
#include <filesystem>
#include <thread>

#include "common/ui/drop_target.h"
#include "common/ui/hover_tip.h"
#include "common/ui/notice_popup.h"
#include "common/ui/number_box.h"
#include "common/ui/qt_text.h"
#include "common/ui/qt_ui_port.h"
#include "gui/page_factories.h"
#include "gui_test_support.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

// Returns the first visible top-level widget named NoticePopup::kObjectName, or nullptr when none
// is showing.
QWidget* FindNotice() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == NoticePopup::kObjectName && widget->isVisible()) return widget;
  return nullptr;
}

TEST(Notice, ShowsOverTheEngineWindowAndClosesItself) {
  std::unique_ptr<QWidget> engine(MakeTitledWindow("引擎配置"));
  engine->move(40, 60);
  engine->show();
  QtUiPort ui;
  ui.ShowNotice("请选择版本目录");
  QWidget* notice = FindNotice();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(static_cast<QLabel*>(notice)->text(), "请选择版本目录");
  // The notice is centred on the engine window's frame and does not become the active window.
  EXPECT_EQ(notice->geometry().center(), engine->frameGeometry().center());
  EXPECT_FALSE(notice->isActiveWindow());
  // A QPointer turns null when its widget is deleted, so waiting on it proves deletion rather than
  // mere hiding.
  QPointer<QWidget> watch(notice);
  EXPECT_TRUE(test::WaitUntil([&] { return watch.isNull(); }));  // closed and deleted by itself
}

// A worker's closure runs later, on the thread of the windows, never on the worker.
TEST(UiPort, PostFromAWorkerRunsOnTheUserInterfaceThread) {
  QtUiPort ui;
  std::atomic<bool> posted{false};
  QThread* ranOn = nullptr;
  // The post comes from a std::thread, not a QThread, and the closure must still end up on the
  // application's thread.
  std::thread worker([&] {
    ui.Post([&] { ranOn = QThread::currentThread(); });
    posted = true;
  });
  worker.join();
  ASSERT_TRUE(posted);
  EXPECT_EQ(ranOn, nullptr) << "runs only when the event loop gets to it";
  EXPECT_TRUE(test::WaitUntil([&] { return ranOn != nullptr; }));
  EXPECT_EQ(ranOn, QApplication::instance()->thread());
}

TEST(UiPort, MessageBoxShowsTextAndTitle) {
  QtUiPort ui;
  QString text, title;
  // The handler captures what the box shows and clicks 确定, which ends the modal MessageBox call.
  test::WhenModal([&](QWidget* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    ASSERT_NE(box, nullptr);
    text = box->text();
    title = box->windowTitle();
    test::ButtonWithText(box, "确定")->click();
  });
  ui.MessageBox("重复运行", "友情提醒:");
  EXPECT_EQ(text, "重复运行");
  EXPECT_EQ(title, "友情提醒:");
}

TEST(UiPort, YesNoQuestionAnswers) {
  QtUiPort ui;
  // Each pair is the button the handler clicks and the answer AskYesNo must return for it.
  for (const auto& [button, answer] : {std::pair{"是", true}, std::pair{"否", false}}) {
    test::WhenModal([button = QString(button)](QWidget* dialog) { test::ButtonWithText(dialog, button)->click(); });
    EXPECT_EQ(ui.AskYesNo("是否清理数据？", "提示"), answer);
  }
}

TEST(UiPort, InputDialogHasItsButtonsAndSuggestion) {
  QtUiPort ui;
  QString prompt, suggestion;
  test::WhenModal([&](QWidget* dialog) {
    auto* input = qobject_cast<QInputDialog*>(dialog);
    ASSERT_NE(input, nullptr);
    prompt = input->labelText();
    suggestion = input->textValue();
    input->setTextValue("我的预设");
    test::ButtonWithText(input, "确定")->click();
  });
  EXPECT_EQ(ui.AskText("是否保存预设？\r\n输入保存的名称", "GEE"), "我的预设");
  // The prompt's CRLF reaches the dialog as a single line feed, and the second argument appears as
  // the prefilled text.
  EXPECT_EQ(prompt, "是否保存预设？\n输入保存的名称");
  EXPECT_EQ(suggestion, "GEE");

  test::WhenModal([](QWidget* dialog) { test::ButtonWithText(dialog, "取消")->click(); });
  // Cancelling yields std::nullopt rather than an empty string.
  EXPECT_EQ(ui.AskText("输入保存的名称", "x"), std::nullopt);
}

TEST(UiPort, ChosenFolderComesBackInDriveForm) {
  test::TempDrive drive('D');
  std::filesystem::create_directories(drive / "Mir");
  QtUiPort ui;
  test::WhenModal([&](QWidget* dialog) {
    auto* chooser = qobject_cast<QFileDialog*>(dialog);
    ASSERT_NE(chooser, nullptr);
    chooser->setDirectory(ToQ(drive / "Mir"));
    chooser->selectFile(ToQ(drive / "Mir"));
    QMetaObject::invokeMethod(chooser, "accept");
  });
  // The accepted folder comes back as a drive path with no trailing separator; closing the dialog
  // instead gives an empty string.
  EXPECT_EQ(ui.ChooseFolder("选择服务端目录"), "D:\\Mir");
  test::WhenModal([](QWidget* dialog) { dialog->close(); });
  EXPECT_EQ(ui.ChooseFolder("选择服务端目录"), "");
}

TEST(UiPort, SaveFilterPairsBecomeQtFilters) {
  // Each name|pattern pair becomes name (pattern) and pairs are joined by ;;. A ; inside a pattern
  // turns into a space, and text with no | passes through unchanged.
  EXPECT_EQ(QtFileFilter("文本文件|*.txt|全部|*.*"), "文本文件 (*.txt);;全部 (*.*)");
  EXPECT_EQ(QtFileFilter("图片|*.bmp;*.png"), "图片 (*.bmp *.png)");
  EXPECT_EQ(QtFileFilter("Text (*.txt)"), "Text (*.txt)");
}

// A shown control with the pointer over it, after its activation (which closes any tip).
void ShowUnderThePointer(QWidget& widget) {
  widget.move(300, 300);
  widget.show();
  widget.activateWindow();
  // The pointer is placed inside the control, at the point the tests' enter events also use.
  QCursor::setPos(widget.mapToGlobal(QPoint(5, 5)));
  ASSERT_TRUE(test::WaitUntil([&] { return widget.isActiveWindow(); }));
  QApplication::processEvents();
}

TEST(HoverTip, ShowsOnEnterAndHidesOnLeave) {
  QLineEdit box;
  ShowUnderThePointer(box);
  HoverTip::Set(&box, "一共保存两套预设：GOM和GEE系");
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), box.mapToGlobal(QPointF(5, 5)));
  QApplication::sendEvent(&box, &enter);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), "一共保存两套预设：GOM和GEE系");
  QEvent leave(QEvent::Leave);
  // The pointer position and the Leave event both say that the pointer has left the box.
  QCursor::setPos(0, 0);
  QApplication::sendEvent(&box, &leave);
  EXPECT_TRUE(test::WaitUntil([] { return !QToolTip::isVisible(); }));
}

TEST(HoverTip, GoesAwayByItselfWhileThePointerStays) {
  QLineEdit box;
  ShowUnderThePointer(box);
  HoverTip::Set(&box, "滚轮、↑↓、可调整");
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), box.mapToGlobal(QPointF(5, 5)));
  QApplication::sendEvent(&box, &enter);
  QApplication::processEvents();
  ASSERT_TRUE(QToolTip::isVisible());
  EXPECT_TRUE(test::WaitUntil([] { return !QToolTip::isVisible(); }));
  QApplication::sendEvent(&box, &enter);  // an entry reported again without a leave
  // Once the tip has timed out, a repeated entry does not bring it back.
  EXPECT_FALSE(QToolTip::isVisible());
  QCursor::setPos(0, 0);
}

TEST(HoverTip, SettingAgainReplacesTheText) {
  QLineEdit box;
  HoverTip::Set(&box, "a");
  // Set returns the box's HoverTip; a second call leaves a single tip child carrying the new text.
  EXPECT_EQ(HoverTip::Set(&box, "b")->text(), "b");
  EXPECT_EQ(box.findChildren<HoverTip*>().size(), 1);
}

// Sends one wheel event whose vertical angle delta is delta; 120 is one notch.
void Wheel(QWidget* widget, int delta) {
  QWheelEvent wheel(QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &wheel);
}

TEST(NumberBox, WheelAndArrowKeysStepTheNumber) {
  QLineEdit box("7000");
  NumberBox::Attach(&box);
  QStringList seen;
  QObject::connect(&box, &QLineEdit::textChanged, [&](const QString& text) { seen << text; });
  Wheel(&box, 120);   // away from the user
  Wheel(&box, -120);  // towards the user
  Wheel(&box, -120);
  QTest::keyRelease(&box, Qt::Key_Up);
  QTest::keyRelease(&box, Qt::Key_Up);
  QTest::keyRelease(&box, Qt::Key_Down);
  // Trace from 7000: wheel up 7001, down 7000, down 6999, then key releases Up 7000, Up 7001 and
  // Down 7000, each step emitting textChanged once.
  EXPECT_EQ(seen, (QStringList{"7001", "7000", "6999", "7000", "7001", "7000"}));
  box.setText("abc");
  Wheel(&box, 120);
  EXPECT_EQ(box.text(), "1");  // text that is not a number counts as 0
  // Attaching also gives the box its hover tip.
  EXPECT_EQ(box.findChild<HoverTip*>()->text(), "滚轮、↑↓、可调整");
}

TEST(NumberBox, DisabledBoxStaysAsItIs) {
  QLineEdit box("5");
  NumberBox::Attach(&box);
  box.setEnabled(false);
  // A disabled box ignores the wheel, so its text is not stepped.
  Wheel(&box, 120);
  EXPECT_EQ(box.text(), "5");
}

TEST(DropTarget, DroppedFoldersAndFilesArriveInDriveForm) {
  test::TempDrive drive('D');
  std::filesystem::create_directories(drive / "Mir");
  drive.Write("a.txt", "");
  QWidget window;
  std::vector<std::string> dropped;
  // The target is created with new under window, where findChild finds it, and it turns on
  // acceptDrops for the window.
  new DropTarget(&window, "引擎配置_拖放对象", [&](const std::vector<std::string>& paths) { dropped = paths; });
  EXPECT_NE(window.findChild<DropTarget*>("引擎配置_拖放对象"), nullptr);
  EXPECT_TRUE(window.acceptDrops());

  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(ToQ(drive / "Mir")), QUrl::fromLocalFile(ToQ(drive / "a.txt")),
                QUrl("https://example.org/x")});
  QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &drop);
  // The https URL is not a local file and is left out; the folder and the file arrive in the order
  // given, in drive form.
  EXPECT_EQ(dropped, (std::vector<std::string>{"D:\\Mir", "D:\\a.txt"}));
}

TEST(DropTarget, TextWithoutFilesIsRefused) {
  QWidget window;
  bool called = false;
  new DropTarget(&window, "文件同步_拖放对象", [&](const std::vector<std::string>&) { called = true; });
  QMimeData data;
  data.setText("not a file");
  QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // Ignored up front, so an accepted event could only come from the target; text without files
  // must stay refused.
  enter.ignore();
  QApplication::sendEvent(&window, &enter);
  EXPECT_FALSE(enter.isAccepted());
  QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &drop);
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace qx
