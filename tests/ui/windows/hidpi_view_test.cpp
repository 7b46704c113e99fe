#include <QImage>
#include <QPushButton>

#include "support/main_window_fixture.h"
#include "ui/windows/diagram_view.h"

namespace tonplot {
namespace {

using testing::MainWindowTest;

class HighDensityTest : public MainWindowTest {};

// On a screen of device pixel ratio 2 each diagram pixel must become a sharp 2 x 2 block of its
// own colour; a smoothed scaling would blend the grid dots and curves into their neighbours.
TEST_F(HighDensityTest, EachDiagramPixelIsASharpTwoByTwoBlock) {
  dialogs.openAnswers = {RealFixture("F144OB.frd")};
  main().LoadRD(0);
  ASSERT_EQ(state().Slots[0].Loaded, 1);

  DiagramView* view = image();
  const QImage& picture = WindowTestAccess::picture(*view);
  QImage screen(picture.width() * 2, picture.height() * 2, QImage::Format_RGB32);
  screen.setDevicePixelRatio(2.0);
  screen.fill(Qt::magenta);
  view->render(&screen);

  int wrong = 0;
  QString first;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb want = picture.pixel(x, y);
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx)
          if (screen.pixel(2 * x + dx, 2 * y + dy) != want) {
            if (wrong++ == 0) first = QStringLiteral("first at image pixel %1,%2").arg(x).arg(y);
          }
    }
  }
  EXPECT_EQ(wrong, 0) << first.toStdString();
}

}  // namespace
}  // namespace tonplot
