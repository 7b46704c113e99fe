// Texts that come from file names or the user are shown exactly as they are: markup in them is
// never interpreted by the widgets that show them.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "support/main_window_fixture.h"
#include "ui/windows/tsettings.h"

namespace tonplot {
namespace {

using testing::MainWindowTest;

// Whether the label lays its text out as plain characters: a plain twin of it has the same size.
bool ShownAsPlainText(const QLabel* label) {
  QLabel twin;
  twin.setFont(label->font());
  twin.setTextFormat(Qt::PlainText);
  twin.setText(label->text());
  return label->sizeHint() == twin.sizeHint();
}

class HostileText : public MainWindowTest {};

TEST_F(HostileText, MarkupInAFileNameIsShownAsTyped) {
  // No closing tags: a slash would be a folder separator.
  const QString name = QStringLiteral("<b>bold &amp; <i>%s%n.frd");
  const QString file = copyFixture("F144OB.frd", name);
  main().LoadRDFromPath(0, file);
  ASSERT_EQ(state().Slots[0].Loaded, 1);
  const QLabel* label = commentLabel(0);
  EXPECT_EQ(label->text(), name);
  EXPECT_TRUE(ShownAsPlainText(label));
}

TEST_F(HostileText, MarkupInTheLegendIsShownAsTyped) {
  main().LoadRDFromPath(0, copyFixture("F144OB.frd", QStringLiteral("plain.frd")));
  QTest::mouseClick(setButton(0), Qt::LeftButton);
  auto* legend = main().settings()->findChild<QLineEdit*>(QStringLiteral("Legend"));
  ASSERT_NE(legend, nullptr);
  legend->selectAll();
  QTest::keyClicks(legend, QStringLiteral("<u>woofer</u> <br> 2 m"));
  const QLabel* label = commentLabel(0);
  EXPECT_EQ(label->text(), QStringLiteral("<u>woofer</u> <br> 2 m"));
  EXPECT_TRUE(ShownAsPlainText(label));
}

}  // namespace
}  // namespace tonplot
