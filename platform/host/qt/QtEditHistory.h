#pragma once

#include <QString>

class QLineEdit;

namespace host {

// Qt's line edit keeps an undo step for every character that an edit inserts or removes, for as
// long as the edit exists: each paste over a long text would hold on to many times the text's
// size. After a user's edit of a long text (`before` was the text, or the edit's text now is
// long), the line edit forgets its undo steps; short texts keep them. The caret and the
// selection stay.
void ForgetLongEditHistory(QLineEdit& edit, const QString& before);

} // namespace host
