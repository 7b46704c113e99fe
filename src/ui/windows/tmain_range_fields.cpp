// The main window's range fields Edit1 ... Edit4: the handlers that read and write the controls.
#include <QLineEdit>

#include "core/rangecalc/range_fields.h"
#include "ui/widgets/typed_length_limit.h"
#include "ui/widgets/user_dialogs.h"
#include "ui/windows/tmain.h"

namespace tonplot {

void TMain::EditExit(RangeField field) {
  QLineEdit* edit = rangeEdits_[static_cast<std::size_t>(field)];
  const std::string text = edit->text().toStdString();
  // The text of the last acceptance: applying it again would round away the fraction then typed.
  if (text == RangeFieldText(state_, field)) return;
  const FieldResult result = ApplyRangeField(state_, field, text);
  if (!result.accepted) {
    dialogs_.ShowMessage(this, QString::fromStdString(result.message));
    return;
  }
  edit->setText(QString::fromStdString(result.text));
  Draw_Box();
}

void TMain::EditKeyDown(RangeField field, int key) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    EditExit(field);
    return;
  }
  if (key != Qt::Key_Up && key != Qt::Key_Down) return;
  QLineEdit* edit = rangeEdits_[static_cast<std::size_t>(field)];
  const std::optional<std::string> text = StepRangeField(state_, field, edit->text().toStdString(), key == Qt::Key_Up);
  // The field would cut a longer text to another number, so such a step leaves the text alone.
  if (text && static_cast<qsizetype>(text->size()) <= edit->maxLength())
    SetProgramText(edit, rangeLimits_[static_cast<std::size_t>(field)], QString::fromStdString(*text));
}

}  // namespace tonplot
