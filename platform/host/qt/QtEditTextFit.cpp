#include "platform/host/qt/QtEditTextFit.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

namespace host {

namespace {

// Qt draws a line edit's text this far inside its contents rectangle, on either side.
constexpr int kLineEditTextMargin = 2;
// The narrowest condensed face, in per cent of the normal width.
constexpr int kNarrowestStretch = 50;

int TextRoom(const QLineEdit& edit) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
    const QRect contents =
        edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins margins = edit.textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * kLineEditTextMargin;
}

} // namespace

QFont FittedEditFont(const QLineEdit& edit, const QFont& font, const QString& text) {
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    const int room = TextRoom(edit);
    if (text.isEmpty() || width <= room)
        return font;
    // One per cent under the share that fits: a condensed face's advances round up too.
    const int stretch =
        std::max(kNarrowestStretch, static_cast<int>(std::floor(100.0 * room / width)) - 1);
    QFont condensed = font;
    condensed.setStretch(stretch);
    return condensed;
}

} // namespace host
