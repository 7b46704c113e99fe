#include "ui/widgets/app_style.h"

#include <algorithm>

#include <qdrawutil.h>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImageReader>
#include <QStyleOption>

namespace tonplot {

namespace {

// Where Fusion keeps its group-box frame, and the gap it leaves between a title and the frame.
constexpr char kFusionGroupBoxFrame[] = ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";
constexpr int kFusionGroupBoxTopMargin = 3;

}  // namespace

AppStyle::AppStyle() { fusion_ = baseStyle()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) == 0; }

QIcon AppStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option, const QWidget* widget) const {
  // The arrow only shows when the menu bar is too narrow for its menus.
  if (standardIcon == SP_ToolBarHorizontalExtensionButton) return QIcon(standardPixmap(standardIcon, option, widget));
  return QProxyStyle::standardIcon(standardIcon, option, widget);
}

void AppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
  if (element != PE_FrameGroupBox || !fusion_) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  if (groupBoxFrame_.isNull()) {
    QImageReader reader(QString::fromLatin1(kFusionGroupBoxFrame), "png");
    reader.setAutoDetectImageFormat(false);
    groupBoxFrame_ = QPixmap::fromImage(reader.read());
  }
  // Fusion's own frame: the title's line (or a radio mark, if taller) above it, none without a title.
  int topMargin = kFusionGroupBoxTopMargin;
  const auto* box = qobject_cast<const QGroupBox*>(widget);
  if (!box || box->isCheckable() || !box->title().isEmpty())
    topMargin += std::max(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height());
  qDrawBorderPixmap(painter, option->rect.adjusted(0, topMargin, 0, 0), QMargins(6, 6, 6, 6), groupBoxFrame_);
}

}  // namespace tonplot
