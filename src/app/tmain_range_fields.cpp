// The main window's range fields Edit1 ... Edit4: the handlers that read and write the controls.
#include <QLineEdit>

#include "app/tmain.h"
#include "rangecalc/range_fields.h"
#include "widgets/typed_length_limit.h"
#include "widgets/user_dialogs.h"

namespace tonplot {

void TMain::RangeFieldExit(RangeField field, QLineEdit* edit) {
  const std::string text = edit->text().toStdString();
  // The text of the last acceptance: applying it again would round away the fraction then typed.
  if (text == RangeFieldText(m_state, field)) return;
  const FieldResult result = ApplyRangeField(m_state, field, text);
  if (!result.accepted) {
    m_dialogs.ShowMessage(this, QString::fromStdString(result.message));
    return;
  }
  edit->setText(QString::fromStdString(result.text));
  Draw_Box();
}

void TMain::RangeFieldKeyDown(RangeField field, QLineEdit* edit, int key) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    RangeFieldExit(field, edit);
    return;
  }
  if (key != Qt::Key_Up && key != Qt::Key_Down) return;
  const std::optional<std::string> text = StepRangeField(m_state, field, edit->text().toStdString(), key == Qt::Key_Up);
  // The field would cut a longer text to another number, so such a step leaves the text alone.
  if (text && static_cast<qsizetype>(text->size()) <= edit->maxLength())
    SetProgramText(edit, m_rangeLimits[static_cast<std::size_t>(field)], QString::fromStdString(*text));
}

void TMain::Edit1Exit() { RangeFieldExit(RangeField::FreqMin, m_rangeEdits[0]); }
void TMain::Edit2Exit() { RangeFieldExit(RangeField::FreqMax, m_rangeEdits[1]); }
void TMain::Edit3Exit() { RangeFieldExit(RangeField::DbRange, m_rangeEdits[2]); }
void TMain::Edit4Exit() { RangeFieldExit(RangeField::ZMax, m_rangeEdits[3]); }

void TMain::Edit1KeyDown(int key) { RangeFieldKeyDown(RangeField::FreqMin, m_rangeEdits[0], key); }
void TMain::Edit2KeyDown(int key) { RangeFieldKeyDown(RangeField::FreqMax, m_rangeEdits[1], key); }
void TMain::Edit3KeyDown(int key) { RangeFieldKeyDown(RangeField::DbRange, m_rangeEdits[2], key); }
void TMain::Edit4KeyDown(int key) { RangeFieldKeyDown(RangeField::ZMax, m_rangeEdits[3], key); }

}  // namespace tonplot
