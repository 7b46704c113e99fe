/*
 * Checks that an exception thrown by an event handler is shown in a message box while the program
 * goes on, and that a scoped guard changes the session bus address only in the listed cases and
 * puts it back. Events are delivered through the application object, so main builds it before
 * running the tests. The tests share the process environment, so the bus test saves the variables
 * it changes.
 */
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include "programs/tonplot/session_bus.h"
#include "programs/tonplot/tonplot_application.h"

namespace tonplot {
namespace {

// An object whose handler fails the way a handler of the program can.
class FailingReceiver : public QObject {
 public:
  int handled = 0;
  bool event(QEvent* e) override {
    if (e->type() != QEvent::User) return QObject::event(e);
    ++handled;
    if (handled == 1) throw std::runtime_error("Ошибка в обработчике");
    return true;
  }
};

TEST(TonplotApplication, AnErrorEscapingAHandlerIsShownAndTheProgramGoesOn) {
  FailingReceiver receiver;
  QString shown;
  // Queued before the event is sent, because sendEvent does not return while the modal box is
  // open. The timer fires in the box's own event loop, copies the text and closes the box.
  QTimer::singleShot(0, [&shown] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown = box->text();
      box->accept();
    }
  });
  QEvent first(QEvent::User);
  EXPECT_FALSE(QCoreApplication::sendEvent(&receiver, &first));
  EXPECT_EQ(shown.toStdString(), "Ошибка в обработчике");

  QEvent second(QEvent::User);
  EXPECT_TRUE(QCoreApplication::sendEvent(&receiver, &second));
  EXPECT_EQ(receiver.handled, 2);
}

// Restores a variable of the environment when the test ends.
class SavedVariable {
 public:
  explicit SavedVariable(const char* name)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), value_(qgetenv(name)) {}
  ~SavedVariable() {
    if (had_) qputenv(name_, value_);
    else qunsetenv(name_);
  }

 private:
  const char* name_;
  // Tells an unset variable from an empty one, since qgetenv gives an empty array for both.
  bool had_;
  QByteArray value_;
};

// Without a session bus named, D-Bus would fork to start one while other threads allocate.
TEST(SessionBusWithoutLaunch, NamesNoBusOnlyWhereDBusWouldLaunchOne) {
  const SavedVariable address("DBUS_SESSION_BUS_ADDRESS");
  const SavedVariable runtime("XDG_RUNTIME_DIR");
  QTemporaryDir withSocket;
  ASSERT_TRUE(withSocket.isValid());
  const int bus = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(bus, 0);
  sockaddr_un where{};
  where.sun_family = AF_UNIX;
  const QByteArray busPath = QFile::encodeName(withSocket.filePath(QStringLiteral("bus")));
  // Strictly less, so the zeroed structure keeps a terminating zero after the copied path.
  ASSERT_LT(static_cast<std::size_t>(busPath.size()), sizeof(where.sun_path));
  std::memcpy(where.sun_path, busPath.constData(), static_cast<std::size_t>(busPath.size()));
  ASSERT_EQ(bind(bus, reinterpret_cast<const sockaddr*>(&where), sizeof(where)), 0);
  QTemporaryDir withoutSocket;
  const struct {
    const char* address;  // null: not set
    QString runtimeDir;   // empty: not set
    const char* during;   // null: not set
  } cases[] = {
      {nullptr, QString(), kNoSessionBusAddress},
      {nullptr, withoutSocket.path(), kNoSessionBusAddress},
      {nullptr, withSocket.path(), nullptr},  // D-Bus connects to the user's bus without a fork
      {"unix:path=/run/user/1000/bus", QString(), "unix:path=/run/user/1000/bus"},
      {"", QString(), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.address ? c.address : "(unset)") << " " << c.runtimeDir.toStdString());
    if (c.address) qputenv("DBUS_SESSION_BUS_ADDRESS", c.address);
    else qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    if (c.runtimeDir.isEmpty()) qunsetenv("XDG_RUNTIME_DIR");
    else qputenv("XDG_RUNTIME_DIR", c.runtimeDir.toLocal8Bit());
    const auto value = [] {
      const char* v = std::getenv("DBUS_SESSION_BUS_ADDRESS");
      // Copied at once, because later changes to the environment can invalidate the pointer; unset
      // stays distinct from empty.
      return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const std::optional<std::string> during = c.during ? std::optional<std::string>(c.during) : std::nullopt;
    const std::optional<std::string> before = value();
    {
      SessionBusWithoutLaunch guard;
      EXPECT_EQ(value(), during);
      guard.Restore();
      EXPECT_EQ(value(), before);
    }
    // Checked again once the guard's destructor has run, which must not disturb the restored
    // value.
    EXPECT_EQ(value(), before);
  }
  close(bus);
}

}  // namespace
}  // namespace tonplot

int main(int argc, char** argv) {
  // Qt picks its platform when the application is built, so this must come earlier.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const tonplot::SessionBusWithoutLaunch sessionBus;
  tonplot::TonplotApplication app(argc, argv);
  // On Unix QApplication adopts the environment's locale, which may write 0.5 as 0,5, so the
  // numeric part is reset after it is built.
  std::setlocale(LC_NUMERIC, "C");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
