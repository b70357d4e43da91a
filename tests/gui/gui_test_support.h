#pragma once
// Helpers for the window tests: widgets by control name, clicks, answering modal dialogs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>

namespace qx::test {

// The child of parent with objectName name and type T; fails the test when missing.
template <typename T = QWidget>
T* Control(const QObject* parent, const char* name) {
  T* found = parent->findChild<T*>(QString::fromUtf8(name));
  EXPECT_NE(found, nullptr) << "no control " << name;
  return found;
}

// The open top-level window named name, or null.
inline QWidget* TopLevel(const char* name) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == QString::fromUtf8(name) && widget->isVisible()) return widget;
  return nullptr;
}

// Runs answer on the modal dialog that the next call opens, once it is up.
inline void WhenModal(std::function<void(QWidget* dialog)> answer) {
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [answer = std::move(answer), poll] {
    if (QWidget* dialog = QApplication::activeModalWidget(); dialog && dialog->isVisible()) {
      answer(dialog);
      *poll = nullptr;  // breaks the cycle
      return;
    }
    QTimer::singleShot(10, *poll);
  };
  QTimer::singleShot(0, *poll);
}

// Processes events until condition holds; false when it still fails after limitMs (a bound
// for a broken program, not a speed check). QTRY_* cannot be used: outside QTest it
// returns silently instead of failing the test.
inline bool WaitUntil(const std::function<bool()>& condition, int limitMs = 20000) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > limitMs) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qSleep(5);
  }
  return true;
}

// Closures that workers post to the user-interface thread, held until the test runs them
// (on its own thread, as the event loop would): install Hook() as ScriptedUi::post.
class HeldPosts {
 public:
  std::function<void(std::function<void()>)> Hook() {
    return [this](std::function<void()> closure) {
      std::lock_guard lock(mutex_);
      held_.push_back(std::move(closure));
      ++posted_;
    };
  }

  // Takes the closures held now, oldest first, without running them.
  std::deque<std::function<void()>> Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(held_, {});
  }

  // Runs the oldest held closure; false when none is held.
  bool RunOne() {
    std::function<void()> closure;
    {
      std::lock_guard lock(mutex_);
      if (held_.empty()) return false;
      closure = std::move(held_.front());
      held_.pop_front();
    }
    closure();
    return true;
  }

  // Runs the closures held now, oldest first.
  void RunAll() {
    for (std::function<void()>& closure : Take()) closure();
  }

  std::size_t Held() {
    std::lock_guard lock(mutex_);
    return held_.size();
  }

  // Closures posted so far, held or run.
  int Posted() {
    std::lock_guard lock(mutex_);
    return posted_;
  }

 private:
  std::mutex mutex_;
  std::deque<std::function<void()>> held_;
  int posted_ = 0;
};

// The dialog's button showing text.
inline QAbstractButton* ButtonWithText(QWidget* dialog, const QString& text) {
  for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
    if (button->text() == text) return button;
  ADD_FAILURE() << "no button " << text.toStdString();
  return nullptr;
}

}  // namespace qx::test
