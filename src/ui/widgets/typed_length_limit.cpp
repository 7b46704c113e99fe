/*
 * Bounds typing by the larger of a fixed limit and the field's present length.
 */
#include "ui/widgets/typed_length_limit.h"

#include <algorithm>

#include <QLineEdit>

namespace tonplot {

TypedLengthLimit::TypedLengthLimit(int max, QLineEdit* edit)
    : QValidator(edit), max_(max), current_(edit->text().size()) {
  connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { current_ = text.size(); });
}

void TypedLengthLimit::allow(qsizetype length) { current_ = std::max(current_, length); }

QValidator::State TypedLengthLimit::validate(QString& input, int&) const {
  // With max_ 10 and 15 characters present, deleting one lowers the bound to 14, until 10 is
  // reached.
  return input.size() <= std::max(max_, current_) ? Acceptable : Invalid;
}

void SetProgramText(QLineEdit* edit, TypedLengthLimit* limit, const QString& text) {
  // Raised before setText, which validates the new text.
  if (limit) limit->allow(text.size());
  edit->setText(text);
}

}  // namespace tonplot
