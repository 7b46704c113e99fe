#pragma once

#include <string>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

#include "support/main_window_fixture.h"
#include "ui/windows/tsettings.h"

namespace tonplot::testing {

// The program's windows with responses loaded through the load buttons and the settings window
// opened through the slot settings buttons, as the user does it.
class SettingsWindowTest : public MainWindowTest {
 protected:
  TSettings& settings() { return *main().settings(); }
  ResponseSlot& slot(int i) { return state().Slots[static_cast<std::size_t>(i)]; }

  // A click on the slot's load button, the open dialog answered with `path`.
  void Load(int slotIndex, const QString& path) {
    dialogs.openAnswers.push_back(path);
    loadButton(slotIndex)->click();
    ASSERT_EQ(slot(slotIndex).Loaded, 1) << path.toStdString();
  }
  void LoadReal(int slotIndex, const char* fixture) { Load(slotIndex, RealFixture(fixture)); }
  // Writes a response file into the working directory and loads it.
  void LoadText(int slotIndex, const QString& name, const QByteArray& text) { Load(slotIndex, writeFile(name, text)); }

  // A click on the slot's settings button.
  void OpenSettings(int slotIndex) { setButton(slotIndex)->click(); }

  template <typename T>
  T* control(const char* name) {
    T* w = settings().findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  // The user types `text` into a field and moves on to another control.
  static void TypeAndLeave(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &out);
  }
};

}  // namespace tonplot::testing
