/*
 * Swaps in a Qt message handler while the display connection is made and replays afterwards what
 * it caught. The guard installs HoldOrFail, which queues messages in the process-wide list behind
 * Held(); Connected() or the destructor puts the previous handler back and passes the queue on.
 */
#include "programs/tonplot/display_connection.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace tonplot {

namespace {

struct HeldMessage {
  QtMsgType type;
  std::string file, function, category;
  int line;
  QString text;
};

// Qt's message handler is a plain function, so what it holds back lives here.
std::vector<HeldMessage>& Held() {
  static std::vector<HeldMessage> held;
  return held;
}

void HoldOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", kNoDisplayMessage);
    std::fflush(stderr);
    // Qt is half-initialised here; ending at once runs none of its destructors.
    std::_Exit(1);
  }
  // The context holds bare pointers that may not outlive this call, so their texts are copied. A
  // null becomes an empty string, and the replay turns that back into null.
  auto copy = [](const char* s) { return s ? std::string(s) : std::string(); };
  Held().push_back({type, copy(context.file), copy(context.function), copy(context.category), context.line, text});
}

}  // namespace

DisplayConnectionGuard::DisplayConnectionGuard() : previous_(qInstallMessageHandler(HoldOrFail)) {}

DisplayConnectionGuard::~DisplayConnectionGuard() { Connected(); }

void DisplayConnectionGuard::Connected() {
  if (connected_) return;
  connected_ = true;
  // This comes before the replay, or qt_message_output would hand each message back to HoldOrFail.
  qInstallMessageHandler(previous_);
  std::vector<HeldMessage> held;
  held.swap(Held());
  for (const HeldMessage& m : held) {
    const QMessageLogContext context(m.file.empty() ? nullptr : m.file.c_str(), m.line,
                                     m.function.empty() ? nullptr : m.function.c_str(),
                                     m.category.empty() ? nullptr : m.category.c_str());
    qt_message_output(m.type, context, m.text);
  }
}

}  // namespace tonplot
