#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include "support/settings_window_fixture.h"
#include "ui/windows/diagram_view.h"

namespace tonplot {
namespace {

class CommentLabels : public testing::SettingsWindowTest {
 protected:
  void SetUp() override {
    SettingsWindowTest::SetUp();
    LoadReal(0, "F144OB.frd");
  }
  QLabel* label() { return commentLabel(0); }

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

  const QRect image = WindowTestAccess::image(main())->geometry();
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
  QLabel* shown = commentLabel(3);
  state().Labels[3] = {"Tweeter, 30 deg", true, 300 - 10, 200 - 10};
  main().showCommentLabel(3);
  main().Draw_Box();
  const QImage screenBefore = WindowTestAccess::picture(*WindowTestAccess::image(main()));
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
  // The PNG offered beside the image is the small encoding of the same pixels.
  const QByteArray png = QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/png"));
  EXPECT_LT(png.size(), 25000);
  EXPECT_EQ(QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32),
            copy.convertToFormat(QImage::Format_RGB32));
  const Difference painted = differences(copy);
  EXPECT_GT(painted.count, 20) << "the caption is painted at the label's place";
  // The slot's colour 0x000099 is #990000: dark red.
  EXPECT_GT(painted.darkest.red(), painted.darkest.green() + 60);
  EXPECT_EQ(painted.darkest.green(), painted.darkest.blue());
  const QRect first = commentLabel(0)->geometry().translated(-image()->pos());
  for (int y = 0; y < copy.height(); ++y)
    for (int x = 0; x < copy.width(); ++x)
      if (copy.pixel(x, y) != screenBefore.pixel(x, y)) {
        ASSERT_TRUE(where.contains(x, y) || first.contains(x, y)) << "painted outside the labels at " << x << "," << y;
      }
  EXPECT_EQ(WindowTestAccess::picture(*image()), screenBefore)
      << "after the copy the screen shows what it showed before";

  state().Labels[3].Visible = false;
  main().showCommentLabel(3);
  ASSERT_TRUE(shown->isHidden());
  child<QPushButton>("Copy_to_Clip")->click();
  EXPECT_EQ(differences(QGuiApplication::clipboard()->image()).count, 0) << "a hidden label is not painted";
}

bool IsBlue(QRgb c) { return qBlue(c) > qRed(c) + 40 && qBlue(c) > qGreen(c) + 40; }

// The rows and columns that hold ink of the caption's blue, or an empty rectangle.
QRect BlueInk(const QImage& img) {
  QRect ink;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (IsBlue(img.pixel(x, y))) ink |= QRect(x, y, 1, 1);
  return ink;
}

TEST_F(CommentLabels, ScreenAndCopyShowTheSameWholeCaption) {
  // Descenders (g, y, p, j) and a blue that no curve of slot 1 has.
  const QString caption = QStringLiteral("gypsy jog, p/y");
  QLabel* shown = commentLabel(3);
  state().Slots[3].MagColor = 0xFF0000;
  state().Labels[3] = {caption.toStdString(), true, 300 - 10, 200 - 10};
  main().showCommentLabel(3);
  main().Draw_Box();
  const QImage screen = clientArea()->grab(shown->geometry()).toImage();
  child<QPushButton>("Copy_to_Clip")->click();
  const QImage copy = QGuiApplication::clipboard()->image().copy(shown->geometry().translated(-image()->pos()));

  // The caption painted without any clipping, for its full height.
  QImage free(shown->width() + 20, 3 * shown->height(), QImage::Format_RGB32);
  free.fill(Qt::white);
  {
    QPainter p(&free);
    p.setFont(shown->font());
    p.setPen(Qt::blue);
    p.drawText(10, shown->height() + p.fontMetrics().ascent(), caption);
  }
  const QRect whole = BlueInk(free);
  const QRect onScreen = BlueInk(screen), inCopy = BlueInk(copy);
  ASSERT_FALSE(onScreen.isEmpty());
  EXPECT_EQ(onScreen.size(), whole.size()) << "the label shows every row and column of its caption";
  EXPECT_EQ(onScreen, inCopy) << "the copy paints the caption where and as the screen shows it";
  // Grid dots cover the copied caption where they cross it; everything else is the same ink.
  for (int y = 0; y < copy.height(); ++y)
    for (int x = 0; x < copy.width(); ++x)
      if (IsBlue(copy.pixel(x, y))) {
        ASSERT_TRUE(IsBlue(screen.pixel(x, y))) << "ink only in the copy at " << x << "," << y;
      }
}

TEST_F(CommentLabels, ACaptionThatGrowsNearTheRightEdgeStaysInsideTheImage) {
  const QRect image = WindowTestAccess::image(main())->geometry();
  const QPoint start = label()->pos();
  OpenSettings(0);
  auto* legend = control<QLineEdit>("Legend");
  legend->setText(QStringLiteral("Woofer"));
  EXPECT_EQ(label()->pos(), start) << "a label inside the image keeps its place";

  // Dragged as far right as it goes, then given a longer caption.
  Drag(Qt::LeftButton, {{image.left() + image.width() - 1 - label()->width() - label()->x(), 0}});
  ASSERT_EQ(label()->x() + label()->width(), image.left() + image.width() - 1);
  legend->setText(QStringLiteral("Woofer, near field, gated at 5 ms"));
  EXPECT_EQ(label()->x() + label()->width(), image.left() + image.width() - 1) << "its right side stays put";
  EXPECT_EQ(label()->y(), start.y());

  // The copy paints the caption where the label now is, wholly inside the picture.
  child<QPushButton>("Copy_to_Clip")->click();
  const QImage copy = QGuiApplication::clipboard()->image();
  const QImage screenBefore = WindowTestAccess::picture(*WindowTestAccess::image(main()));
  int lastChangedColumn = -1;
  for (int y = 0; y < copy.height(); ++y)
    for (int x = 0; x < copy.width(); ++x)
      if (copy.pixel(x, y) != screenBefore.pixel(x, y)) lastChangedColumn = std::max(lastChangedColumn, x);
  EXPECT_GT(lastChangedColumn, label()->x() + label()->width() - 1 - image.left() - 8);
  EXPECT_LT(lastChangedColumn, label()->x() + label()->width() - image.left());
}

}  // namespace
}  // namespace tonplot
