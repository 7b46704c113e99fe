#pragma once

#include <QValidator>

class QLineEdit;

namespace tonplot {

// Lets the user type at most `max` characters while a longer text that the program put into the
// field stays and can still be shortened, as a native edit control's text limit behaves. The
// field's own maxLength stays the longest text the program may put there.
class TypedLengthLimit : public QValidator {
 public:
  TypedLengthLimit(int max, QLineEdit* edit);
  // The program is about to set a text of this length.
  void allow(qsizetype length);
  State validate(QString& input, int& position) const override;

 private:
  qsizetype max_;
  qsizetype current_;
};

// Puts a program-made text into a field limited by `limit` (null: no typed limit).
void SetProgramText(QLineEdit* edit, TypedLengthLimit* limit, const QString& text);

}  // namespace tonplot
