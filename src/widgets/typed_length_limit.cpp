/*
 * Limits the length of typed text in a line edit, while SetProgramText raises the limit before
 * setting a longer text.
 */
#include "widgets/typed_length_limit.h"

#include <algorithm>

#include <QLineEdit>

namespace tonplot {

TypedLengthLimit::TypedLengthLimit(int max, QLineEdit* edit)
    : QValidator(edit), m_max(max), m_current(edit->text().size()) {
  connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_current = text.size(); });
}

void TypedLengthLimit::allow(qsizetype length) { m_current = std::max(m_current, length); }

QValidator::State TypedLengthLimit::validate(QString& input, int&) const {
  // With a maximum of 4 and a current text of 7, an input of 7 passes and one of 8 is refused, so
  // long text can shrink but not grow.
  return input.size() <= std::max(m_max, m_current) ? Acceptable : Invalid;
}

void SetProgramText(QLineEdit* edit, TypedLengthLimit* limit, const QString& text) {
  if (limit) limit->allow(text.size());
  edit->setText(text);
}

}  // namespace tonplot
