#pragma once

#include <QFont>
#include <QString>

class QLineEdit;

namespace host {

// The font in which a line edit shows the whole of a text: the font itself when the text fits
// the edit's inner width, else the font condensed just enough, down to a floor below which the
// edit scrolls as usual. A field scaled down with its window keeps its text readable whole
// (a result's sign stays in view), where whole font sizes would outgrow it.
QFont FittedEditFont(const QLineEdit& edit, const QFont& font, const QString& text);

} // namespace host
