// Long use: thousands of random user actions on the real windows (clicks on every control,
// random texts and arrow keys in every field, mouse strokes, label drags, loads of good and bad
// files, the calculator, the settings windows, clears), checking after each action that the
// state is sound and the diagram can be redrawn.
//
// The suite runs four seeds of 750 actions each, as four tests that run side by side.
// TONPLOT_LONG_USE_ACTIONS sets the number of actions of each; TONPLOT_LONG_USE_SEED replaces the
// first seed (the others follow it), e.g. to replay a reported one with --gtest_filter='*/0'.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include "core/response/frequency_grid.h"
#include "support/main_window_fixture.h"
#include "ui/widgets/color_panel.h"
#include "ui/windows/diagram_view.h"
#include "ui/windows/tabout.h"
#include "ui/windows/tsettings.h"
#include "ui/windows/tsetup.h"

namespace tonplot {
namespace {

using testing::MainWindowTest;

// An unset or empty variable gives the fallback as it stands. Other text goes through strtol and
// is then clamped: "abc" reads as 0, which becomes 1 when low is 1, and a number too big for long
// saturates and ends up as high.
long EnvNumber(const char* name, long fallback, long low, long high) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  const long v = std::strtol(text, nullptr, 10);
  return v < low ? low : (v > high ? high : v);
}

// Every text the program may show in a message box.
bool KnownMessage(const QString& text) {
  // These texts must match in full, character for character. Problem() fails the run on a message
  // that neither this list nor a pattern below accepts, so a new or reworded message has to be
  // entered here too.
  static const QStringList fixed = {
      QStringLiteral("Не удается открыть файл"),
      QStringLiteral("Ошибка при выделении памяти"),
      QStringLiteral("Не удается записать файл"),
      QStringLiteral("Out of Range: 5Hz - Fmax"),
      QStringLiteral("Out of Range: Fmin - 50kHz"),
      QStringLiteral("Out of Range: 1dB - 100dB"),
      QStringLiteral("Out of Range: 1Ohm - 300Ohm"),
      QStringLiteral("Out of Range: -100dB - 100dB"),
      QStringLiteral("Select the First Operand"),
      QStringLiteral("Select the Operator"),
      QStringLiteral("Select the Second Operand"),
      QStringLiteral("Check db Label"),
      QStringLiteral("Check Deg Label"),
      QStringLiteral("Check Ohm Label"),
  };
  static const QRegularExpression lineError(
      QStringLiteral("^Ошибка в [1-9][0-9]*-й строке\\n {37}Файл имеет некорректный формат$"));
  static const QRegularExpression noPoints(
      QStringLiteral("^В файле нет ни одной точки\\n {37}Файл имеет некорректный формат$"));
  static const QRegularExpression notLoaded(QStringLiteral("^Data in slot [1-4] not loaded$"));
  // A recent file chosen while every slot of its kind is taken.
  static const QRegularExpression noFreeSlot(QStringLiteral("^Нет свободного слота для файла \\S+$"));
  return fixed.contains(text) || lineError.match(text).hasMatch() || noPoints.match(text).hasMatch() ||
         notLoaded.match(text).hasMatch() || noFreeSlot.match(text).hasMatch();
}

// Each action runs in three steps: QueueAnswers() prepares the dialogs, Act() does one thing to
// the windows, and Problem() inspects the state. All choices are drawn from the one generator
// handed down from the test, so adding, removing or reordering a draw changes everything that
// follows it for a given seed. The int parameter is the offset added to the seed.
class LongUse : public MainWindowTest, public ::testing::WithParamInterface<int> {
 protected:
  using Random = std::mt19937;

  template <typename T>
  static T* Pick(Random& random, const std::vector<T*>& items) {
    // Without this, size() - 1 would wrap round to the largest size_t. An empty list also takes no
    // number from the generator.
    if (items.empty()) return nullptr;
    return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(random)];
  }
  // Both ends are included, so an index into an array of 15 needs the range 0 to 14; low must not
  // exceed high.
  static int Between(Random& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  }
  static bool Chance(Random& random, double p) { return std::bernoulli_distribution(p)(random); }

  // Controls a user can reach now: in a shown window, visible and enabled.
  template <typename T>
  std::vector<T*> Reachable() {
    // Gathered afresh for each action, because the action before may have opened or closed a
    // window or enabled a control.
    std::vector<T*> out;
    for (QWidget* window : {static_cast<QWidget*>(&main()), static_cast<QWidget*>(main().settings()),
                            static_cast<QWidget*>(main().setup()), static_cast<QWidget*>(main().about())}) {
      if (window == nullptr || !window->isVisible()) continue;
      for (T* w : window->findChildren<T*>()) {
        // Exit ends the program; that is not part of using it.
        if (w->objectName().startsWith(QLatin1String("Exit"))) continue;
        if (w->isVisible() && w->isEnabled()) out.push_back(w);
      }
    }
    return out;
  }

  // Numbers in plausible ranges, numbers at or beyond the limits, and text that is no number at
  // all. Draws 7 to 9 share the default, so three texts in ten are plain whole numbers from 5 to
  // 20000.
  QString RandomText(Random& random) {
    switch (Between(random, 0, 9)) {
      case 0:
        return QString::number(Between(random, -200, 60000));
      case 1:
        return QString::number(Between(random, 1, 400));
      case 2:
        // Tenths printed with 0 to 3 decimals: a draw of 12345 with 2 decimals gives "1234.50".
        return QString::number(Between(random, -1000, 100000) / 10.0, 'f', Between(random, 0, 3));
      case 3: {
        static const char* const forms[] = {"1e3",    "5e4",  "2E1",     "1e999",   "-1e999",
                                            "1e-999", "4.99", "50000.4", "19999.6", "-100.0",
                                            "100.0",  "0",    "-0",      ".5",      "+7"};
        // The upper bound is the index of the last of the 15 forms and has to change with the
        // array; the same holds for the 13 entries below.
        return QString::fromLatin1(forms[Between(random, 0, 14)]);
      }
      case 4: {
        static const char* const junk[] = {"",     " ",   "abc", "12abc", "%s%n%x", "nan", "inf",
                                           "0x10", "1,5", "--3", "1e",    "e5",     "\t40"};
        return QString::fromLatin1(junk[Between(random, 0, 12)]);
      }
      case 5:
        // From ten nines on, the number no longer fits a 32-bit int.
        return QString(Between(random, 1, 40), QLatin1Char('9'));
      case 6:
        // Cyrillic letters take the branch of Type() that sends key events by hand.
        return QStringLiteral("Измерение %1").arg(Between(random, 0, 99));
      default:
        return QString::number(Between(random, 5, 20000));
    }
  }

  // Keeps an answer ready for every dialog the next action may open.
  void QueueAnswers(Random& random) {
    // Refilled only when empty, so an answer the last action did not use waits for a later one. Of
    // 100 draws, 10 give no file, 50 a real measurement of either kind, and 40 an entry of
    // badFiles_, which must therefore be filled before the first action.
    if (dialogs.openAnswers.empty()) {
      const int r = Between(random, 0, 99);
      if (r < 10) {
        dialogs.openAnswers.push_back(std::nullopt);
      } else if (r < 60) {
        dialogs.openAnswers.push_back(Chance(random, 0.5) ? RealFixture("F144OB.frd") : RealFixture("F144W.zma"));
      } else {
        dialogs.openAnswers.push_back(
            badFiles_[static_cast<std::size_t>(Between(random, 0, static_cast<int>(badFiles_.size()) - 1))]);
      }
    }
    if (dialogs.saveAnswers.empty()) {
      // Half the answers name a file in the test's own folder, two in ten a file in a subfolder
      // that this code never creates, and three in ten no file.
      const int r = Between(random, 0, 9);
      dialogs.saveAnswers.push_back(r < 5   ? std::optional<QString>(path(QStringLiteral("saved.txt")))
                                    : r < 7 ? std::optional<QString>(path(QStringLiteral("missing/saved.txt")))
                                            : std::nullopt);
    }
    if (dialogs.colorAnswers.empty()) {
      dialogs.colorAnswers.push_back(
          Chance(random, 0.8) ? std::optional<TColor>(static_cast<TColor>(random() & 0xFFFFFF)) : std::nullopt);
    }
  }

  static void SendMouse(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons held) {
    // The global position is worked out at the moment of sending, so it stays right for a label
    // that has moved under the pointer since the previous event.
    QMouseEvent event(type, QPointF(local), QPointF(w->mapToGlobal(local)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
  }

  // A press, a few moves with the button held and a release; the pressed widget gets them all,
  // as the window system's implicit grab gives them.
  static void Stroke(Random& random, QWidget* w, QPoint start, int spread) {
    const Qt::MouseButton button = Chance(random, 0.9) ? Qt::LeftButton : Qt::RightButton;
    QPoint p = start;
    SendMouse(w, QEvent::MouseButtonPress, p, button, button);
    // Zero moves are possible, which makes the stroke a plain click. The point is not held inside
    // the widget, so a stroke can wander far outside it.
    for (int i = Between(random, 0, 12); i > 0; --i) {
      p += QPoint(Between(random, -spread, spread), Between(random, -spread, spread));
      // Qt reports a move with no causing button; the one being dragged with appears only among
      // the held buttons.
      SendMouse(w, QEvent::MouseMove, p, Qt::NoButton, button);
    }
    SendMouse(w, QEvent::MouseButtonRelease, p, button, Qt::NoButton);
  }

  static void Type(Random& random, QLineEdit* edit, const QString& text) {
    // With everything selected, the first key typed replaces the old text instead of adding to it.
    edit->selectAll();
    if (text.isEmpty()) {
      // Empty text has no characters to type, so the selection is deleted by a key; otherwise the
      // old text would stay.
      QTest::keyClick(edit, Qt::Key_Backspace);
    } else {
      for (const QChar c : text) {
        if (c.unicode() < 0x80) {
          QTest::keyClick(edit, c.toLatin1());
        } else {
          // QTest only knows the keys of ASCII; other letters arrive as key events with text alone.
          QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
          QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
          QCoreApplication::sendEvent(edit, &press);
          QCoreApplication::sendEvent(edit, &release);
        }
      }
    }
    // Ends the entry in one of the ways a user might: Return in one case of six, Up in two, Down
    // in one, leaving the field in two.
    switch (Between(random, 0, 5)) {
      case 0:
        QTest::keyClick(edit, Qt::Key_Return);
        break;
      case 1:
      case 2:
        for (int i = Between(random, 1, 6); i > 0; --i) QTest::keyClick(edit, Qt::Key_Up);
        break;
      case 3:
        for (int i = Between(random, 1, 6); i > 0; --i) QTest::keyClick(edit, Qt::Key_Down);
        break;
      default: {
        // Only the event is delivered; the keyboard focus itself does not move.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(edit, &out);
        break;
      }
    }
  }

  // One random action; returns what it did, for the failure message.
  QString Act(Random& random) {
    // Has to come first, since a click below may open a dialog at once and needs its answer
    // waiting.
    QueueAnswers(random);
    // The bounds below are running totals out of 100: loads get 12, push buttons 30 - 12 = 18, and
    // so on to 3 for menu actions. A kind that finds no target does nothing and still counts as an
    // action.
    const int kind = Between(random, 0, 99);
    if (kind < 12) {
      QPushButton* b = Pick(random, loadButtons_);
      QTest::mouseClick(b, Qt::LeftButton);
      // The first word of each description is the key under which the test counts the action, so
      // it should stay a single fixed word per kind.
      return QStringLiteral("load with ") + b->objectName();
    }
    if (kind < 30) {
      if (QPushButton* b = Pick(random, Reachable<QPushButton>())) {
        QTest::mouseClick(b, Qt::LeftButton);
        return QStringLiteral("click ") + b->objectName();
      }
    } else if (kind < 40) {
      if (QCheckBox* c = Pick(random, Reachable<QCheckBox>())) {
        QTest::mouseClick(c, Qt::LeftButton);
        return QStringLiteral("tick ") + c->objectName();
      }
    } else if (kind < 43) {
      if (QRadioButton* r = Pick(random, Reachable<QRadioButton>())) {
        QTest::mouseClick(r, Qt::LeftButton);
        return QStringLiteral("choose ") + r->objectName();
      }
    } else if (kind < 60) {
      if (QLineEdit* e = Pick(random, Reachable<QLineEdit>())) {
        const QString text = RandomText(random);
        Type(random, e, text);
        return QStringLiteral("type \"%1\" in ").arg(text) + e->objectName();
      }
    } else if (kind < 63) {
      if (QComboBox* c = Pick(random, Reachable<QComboBox>())) {
        QTest::keyClick(c, Chance(random, 0.5) ? Qt::Key_Down : Qt::Key_Up);
        return QStringLiteral("step ") + c->objectName();
      }
    } else if (kind < 75) {
      if (ColorPanel* p = Pick(random, Reachable<ColorPanel>())) {
        QTest::mouseClick(p, Qt::LeftButton);
        return QStringLiteral("panel ") + p->objectName();
      }
    } else if (kind < 90) {
      QWidget* image = WindowTestAccess::image(main());
      // Up to 5 pixels beyond each edge, so that strokes also begin just outside the image.
      const QPoint start(Between(random, -5, image->width() + 5), Between(random, -5, image->height() + 5));
      // Read before the stroke, so the description names the mode the stroke started in.
      const bool editing = state().EditMode != 0;
      Stroke(random, image, start, 40);
      return (editing ? QStringLiteral("edit-stroke") : QStringLiteral("stroke")) +
             QStringLiteral(" on the image from %1,%2").arg(start.x()).arg(start.y());
    } else if (kind < 95) {
      std::vector<QLabel*> labels;
      for (int i = 0; i < SlotCount; ++i) {
        if (commentLabel(i)->isVisible()) labels.push_back(commentLabel(i));
      }
      if (QLabel* l = Pick(random, labels)) {
        Stroke(random, l, QPoint(2, 2), 60);
        return QStringLiteral("drag ") + l->objectName();
      }
    } else if (kind < 97) {
      main().settings()->close();
      return QStringLiteral("close the settings window");
    } else {
      std::vector<QAction*> actions;
      for (QAction* a : main().findChildren<QAction*>()) {
        // Unnamed actions could not be identified in the failure message, and those with a menu
        // only open a submenu.
        if (!a->objectName().isEmpty() && !a->objectName().startsWith(QLatin1String("Exit")) && !a->menu()) {
          actions.push_back(a);
        }
      }
      if (QAction* a = Pick(random, actions)) {
        a->trigger();
        return QStringLiteral("menu ") + a->objectName();
      }
    }
    return QStringLiteral("nothing reachable");
  }

  // What must hold after every action; empty when it does.
  std::string Problem() {
    TonplotState& s = state();
    for (int i = 0; i < SlotCount; ++i) {
      const ResponseSlot& slot = s.Slots[static_cast<std::size_t>(i)];
      // The arrays of a slot without a response are not examined.
      if (slot.Loaded != 1) continue;
      for (const std::vector<double>* a : {&slot.Freqs, &slot.Magnitudes, &slot.Phases}) {
        if (a->size() != static_cast<std::size_t>(kGridPoints)) return "slot " + std::to_string(i) + " array size";
        for (double v : *a) {
          if (!std::isfinite(v)) return "slot " + std::to_string(i) + " holds a non-finite value";
        }
      }
    }
    // The comparison is strict: a view of zero width counts as a problem.
    if (!(std::isfinite(s.ViewFreqMin) && std::isfinite(s.ViewFreqMax) && s.ViewFreqMin < s.ViewFreqMax)) {
      return "view range " + std::to_string(s.ViewFreqMin) + " .. " + std::to_string(s.ViewFreqMax);
    }
    int flagged = 0;
    for (int i = 0; i < SlotCount; ++i) {
      const ResponseSlot& slot = s.Slots[static_cast<std::size_t>(i)];
      if (slot.EditMag == 0 && slot.EditPhase == 0) continue;
      ++flagged;
      // Together with the count below, this ties the flags to EditSlot: a flag on slot 2 while
      // EditSlot is 1 is reported here.
      if (i != s.EditSlot)
        return "slot " + std::to_string(i) + " carries an edit flag but EditSlot is " + std::to_string(s.EditSlot);
    }
    if (flagged > 1) return std::to_string(flagged) + " slots carry edit flags";
    // Editing is on exactly when one slot is the target of exactly one kind of editing.
    if ((s.EditMode != 0) != (flagged == 1))
      return "EditMode " + std::to_string(s.EditMode) + " with " + std::to_string(flagged) + " edited slots";
    // The cast may wrap if EditSlot is negative, but the index is used only when flagged is 1. The
    // loop above has then shown that EditSlot is the flagged slot, and so in range.
    const auto edited = static_cast<std::size_t>(s.EditSlot);
    if (flagged == 1 && s.Slots[edited].EditMag != 0 && s.Slots[edited].EditPhase != 0) {
      return "both kinds of editing at once";
    }
    for (int i = 0; i < SlotCount; ++i) {
      // Compares both ways: a lit indicator on an empty slot is as wrong as an unlit one on a
      // loaded slot.
      if ((s.Slots[static_cast<std::size_t>(i)].Loaded == 1) != (indicatorColor(i) == clLime)) {
        return "slot " + std::to_string(i) + " indicator does not say whether it holds a response";
      }
    }
    // Continues where the previous call stopped, so each accepted message is matched once however
    // long the run is.
    for (; messagesChecked_ < dialogs.messages.size(); ++messagesChecked_) {
      const QString& m = dialogs.messages[messagesChecked_];
      if (!KnownMessage(m)) return "unknown message \"" + m.toStdString() + "\"";
    }
    main().Draw_Box();
    if (WindowTestAccess::picture(*image()).size() != QSize(canvas().Width(), canvas().Height())) {
      return "the redrawn picture does not match the canvas";
    }
    // Tested after Draw_Box(), so a bad value left by the redraw is caught as well.
    if (!std::isfinite(s.DbScaleTop)) return "DbScaleTop is not finite";
    return {};
  }

  std::vector<QPushButton*> loadButtons_;
  std::vector<QString> badFiles_;
  std::size_t messagesChecked_ = 0;
};

TEST_P(LongUse, RandomActionsKeepTheStateSoundAndTheDiagramDrawable) {
  const long actions = EnvNumber("TONPLOT_LONG_USE_ACTIONS", 750, 1, 10'000'000);
  // The offset is added before the seed is printed, so a reported seed is the final one and
  // replays with offset 0. Given 5, the four tests use 5, 6, 7 and 8. The remainder wraps the sum:
  // 0x7fffffff with offset 1 becomes 0.
  const long seed = (EnvNumber("TONPLOT_LONG_USE_SEED", 20261222, 0, 0x7fffffff) + GetParam()) % 0x80000000L;
  Random random(static_cast<Random::result_type>(seed));

  for (int i = 0; i < 8; ++i) loadButtons_.push_back(loadButton(i));
  for (const auto& e : std::filesystem::directory_iterator(TONPLOT_TEST_DATA "/bad")) {
    badFiles_.push_back(QFile::decodeName(QByteArray::fromStdString(e.path().string())));
  }
  // Directory order differs between file systems; the same seed must replay the same run.
  std::sort(badFiles_.begin(), badFiles_.end());
  // Added after the sort, so these three keep their places at the end: a source that never reaches
  // its end, a folder in place of a file, and a name that does not exist.
  badFiles_.push_back(QStringLiteral("/dev/zero"));
  badFiles_.push_back(QStringLiteral(TONPLOT_TEST_DATA "/bad"));
  badFiles_.push_back(path(QStringLiteral("no such file.frd")));

  // Until the window is shown, Reachable() finds nothing in it.
  main().show();
  QApplication::processEvents();

  std::deque<QString> recent;
  std::map<QString, int> tally;
  for (long n = 1; n <= actions; ++n) {
    const QString what = Act(random);
    ++tally[what.section(QLatin1Char(' '), 0, 0)];
    // Lets queued events and repaints run before the state is judged.
    QApplication::processEvents();
    // Stored before the check, so the action that broke something is the last one listed.
    recent.push_back(what);
    if (recent.size() > 8) recent.pop_front();
    const std::string problem = Problem();
    // HasFailure() also stops the run when an expectation failed elsewhere, even if Problem()
    // found nothing; the text after the seed is then empty.
    if (!problem.empty() || ::testing::Test::HasFailure()) {
      std::string last;
      for (const QString& r : recent) last += "\n  " + r.toStdString();
      FAIL() << "after action " << n << " of seed " << seed << ": " << problem << "; the last actions:" << last;
    }
  }
  // The run must have exercised the program, not just clicked at nothing.
  int loaded = 0;
  for (const ResponseSlot& slot : state().Slots) loaded += slot.Loaded;
  std::string summary;
  for (const auto& [word, count] : tally) summary += " " + word.toStdString() + "=" + std::to_string(count);
  std::printf("%ld actions:%s; %zu messages\n", actions, summary.c_str(), dialogs.messages.size());
  EXPECT_FALSE(dialogs.messages.empty());
  // Clears may have emptied the slots by the end, so entries in the recent list count as well.
  // This and the line above need a run long enough to have met a message and a load.
  EXPECT_GT(loaded + static_cast<int>(WindowTestAccess::recent(main()).entries.size()), 0);
}

// Range leaves out its end, so the offsets are 0 to 3.
INSTANTIATE_TEST_SUITE_P(Seeds, LongUse, ::testing::Range(0, 4));

}  // namespace
}  // namespace tonplot
