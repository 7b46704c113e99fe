#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "diagram/diagram_view.h"
#include "support/settings_window_fixture.h"

namespace tonplot {
namespace {

class CommentLabels : public testing::SettingsWindowTest {
 protected:
  void SetUp() override {
    SettingsWindowTest::SetUp();
    LoadReal(0, "F144OB.frd");
  }
  QLabel* label() { return main().commentLabel(0); }

  // Presses at (5, 5) on the label, moves by each offset in turn (in the label's coordinates
  // at the time of the move, as the window system reports them) and releases.
  void Drag(Qt::MouseButton button, const std::vector<QPoint>& moves) {
    QTest::mousePress(label(), button, {}, QPoint(5, 5));
    for (const QPoint& d : moves) QTest::mouseMove(label(), QPoint(5, 5) + d);
    QTest::mouseRelease(label(), button, {}, QPoint(5, 5));
  }
};

TEST_F(CommentLabels, DragFollowsThePointerButNeverLeavesTheImage) {
  const QPoint start = label()->pos();
  Drag(Qt::LeftButton, {{30, 20}});
  EXPECT_EQ(label()->pos(), start + QPoint(30, 20));

  const QRect image = main().image()->geometry();
  const int farLeft = image.left() + 1 - label()->x();
  Drag(Qt::LeftButton, {{farLeft, 0}, {-1, 0}, {-500, 40}});
  EXPECT_EQ(label()->x(), image.left() + 1) << "leftmost place strictly inside the image";
  EXPECT_EQ(label()->y(), start.y() + 20);

  const QPoint before = label()->pos();
  Drag(Qt::RightButton, {{40, 40}});
  EXPECT_EQ(label()->pos(), before) << "the right button drags nothing";
}

TEST_F(CommentLabels, CopyPutsTheDiagramWithTheVisibleLabelsOnTheClipboard) {
  // Slot 4 holds no curve; its label is shown by hand, as its legend box and a drag would.
  QLabel* shown = main().commentLabel(3);
  state().Labels[3] = {"Tweeter, 30 deg", true, 300 - 10, 200 - 10};
  main().showCommentLabel(3);
  main().Draw_Box();
  const QImage screenBefore = main().image()->picture();
  const QRect where(300 - 10, 200 - 10, shown->width(), shown->height());
  // The pixels of the box that differ from the screen, and the darkest of them.
  struct Difference {
    int count = 0;
    QColor darkest = Qt::white;
  };
  auto differences = [&](const QImage& img) {
    Difference d;
    for (int y = where.top(); y <= where.bottom(); ++y)
      for (int x = where.left(); x <= where.right(); ++x) {
        const QColor c(img.pixel(x, y));
        if (c == QColor(screenBefore.pixel(x, y))) continue;
        ++d.count;
        if (c.lightness() < d.darkest.lightness()) d.darkest = c;
      }
    return d;
  };

  child<QPushButton>("Copy_to_Clip")->click();
  const QImage copy = QGuiApplication::clipboard()->image();
  ASSERT_EQ(copy.size(), QSize(629, 301));
  const Difference painted = differences(copy);
  EXPECT_GT(painted.count, 20) << "the caption is painted at the label's place";
  // The slot's colour 0x000099 is #990000: dark red.
  EXPECT_GT(painted.darkest.red(), painted.darkest.green() + 60);
  EXPECT_EQ(painted.darkest.green(), painted.darkest.blue());
  const QRect first = main().commentLabel(0)->geometry().translated(-main().image()->pos());
  for (int y = 0; y < copy.height(); ++y)
    for (int x = 0; x < copy.width(); ++x)
      if (copy.pixel(x, y) != screenBefore.pixel(x, y)) {
        ASSERT_TRUE(where.contains(x, y) || first.contains(x, y)) << "painted outside the labels at " << x << "," << y;
      }
  EXPECT_EQ(main().image()->picture(), screenBefore) << "after the copy the screen shows what it showed before";

  state().Labels[3].Visible = false;
  main().showCommentLabel(3);
  ASSERT_TRUE(shown->isHidden());
  child<QPushButton>("Copy_to_Clip")->click();
  EXPECT_EQ(differences(QGuiApplication::clipboard()->image()).count, 0) << "a hidden label is not painted";
}

}  // namespace
}  // namespace tonplot
