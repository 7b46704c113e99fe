#include "programs/tonplot/display_connection.h"

#include <gtest/gtest.h>
#include <QStringList>

namespace tonplot {
namespace {

QStringList* g_seen = nullptr;

void Record(QtMsgType, const QMessageLogContext& context, const QString& text) {
  g_seen->push_back(QString::fromUtf8(context.category ? context.category : "") + QStringLiteral(": ") + text);
}

// What Qt says while connecting (a missing runtime folder, a font notice) still reaches the
// program's handler, in order and with its category, once the connection stands.
TEST(DisplayConnectionGuard, HoldsQtMessagesUntilConnectedThenPassesThemOn) {
  QStringList seen;
  g_seen = &seen;
  const QtMessageHandler before = qInstallMessageHandler(Record);
  {
    DisplayConnectionGuard guard;
    qWarning("first");
    qInfo("second");
    EXPECT_TRUE(seen.isEmpty());
    guard.Connected();
    EXPECT_EQ(seen, QStringList({QStringLiteral("default: first"), QStringLiteral("default: second")}));
    qWarning("after");
  }
  EXPECT_EQ(seen.size(), 3);
  qInstallMessageHandler(before);
  g_seen = nullptr;
}

}  // namespace
}  // namespace tonplot
