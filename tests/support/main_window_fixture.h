#pragma once

#include <memory>
#include <ostream>

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "programs/tonplot/tonplot_windows.h"
#include "scripted_dialogs.h"
#include "ui/windows/tmain.h"
#include "window_test_access.h"

// Readable QString values in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace tonplot::testing {

// The main window built as the program builds it, started in an empty temporary working
// directory (where the settings file and the manual are looked for), with scripted dialogs.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    oldDirectory_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    BeforeWindows();
    main_ = CreateMainWindow(dialogs);
  }

  void TearDown() override {
    main_.reset();
    QDir::setCurrent(oldDirectory_);
  }

  // Runs after the working directory is set and before the windows exist.
  virtual void BeforeWindows() {}

  TMain& main() { return *main_; }
  TonplotState& state() { return main_->state(); }
  DiagramCanvas& canvas() { return WindowTestAccess::canvas(*main_); }
  DiagramView* image() { return WindowTestAccess::image(*main_); }
  QWidget* clientArea() { return WindowTestAccess::clientArea(*main_); }
  RecentFileList& recent() { return WindowTestAccess::recent(*main_); }
  const std::string& startDirectory() { return WindowTestAccess::startDirectory(*main_); }
  QLabel* commentLabel(int slot) { return WindowTestAccess::commentLabel(*main_, slot); }
  IndicatorSquare* indicator(int slot) { return WindowTestAccess::indicator(*main_, slot); }
  TColor indicatorColor(int slot) { return WindowTestAccess::indicatorColor(*main_, slot); }
  QPushButton* loadButton(int slot) { return WindowTestAccess::loadButton(*main_, slot); }
  QPushButton* setButton(int slot) { return WindowTestAccess::setButton(*main_, slot); }
  ColorPanel* calcPanel(int i) { return WindowTestAccess::calcPanel(*main_, i); }
  QLineEdit* rangeEdit(int i) { return WindowTestAccess::rangeEdit(*main_, i); }
  // The diagram settings' dBLabel and ZLabel check boxes (the dialog is built if it is not yet).
  QCheckBox* dBLabelBox() { return WindowTestAccess::dBLabel(*main_->setup()); }
  QCheckBox* zLabelBox() { return WindowTestAccess::ZLabel(*main_->setup()); }

  template <typename T>
  T* child(const char* name) {
    T* w = main_->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  // A file in the working directory.
  QString path(const QString& name) const { return dir_.path() + QLatin1Char('/') + name; }
  QString writeFile(const QString& name, const QByteArray& bytes) const {
    QFile f(path(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
  }
  QByteArray readFile(const QString& name) const {
    QFile f(path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // A copy of one of the real measurements under another name in the working directory.
  QString copyFixture(const char* fixture, const QString& name) const {
    const QString target = path(name);
    QFile::remove(target);
    EXPECT_TRUE(QFile::copy(RealFixture(fixture), target)) << fixture;
    return target;
  }
  static QString RealFixture(const char* name) {
    return QStringLiteral(TONPLOT_TEST_DATA "/real/") + QString::fromLatin1(name);
  }

  // Whether any pixel of column x between rows y0 and y1 (inclusive) has the colour.
  bool ColumnHasColor(int x, int y0, int y1, TColor color) {
    for (int y = y0; y <= y1; ++y)
      if (canvas().Pixel(x, y) == color) return true;
    return false;
  }

  ScriptedDialogs dialogs;

 private:
  QTemporaryDir dir_;
  QString oldDirectory_;
  std::unique_ptr<TMain> main_;
};

}  // namespace tonplot::testing
