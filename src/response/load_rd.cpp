// Loading a response file into a slot from its load button or the File menu.
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "app/tmain.h"
#include "app/user_dialogs.h"
#include "diagram/tsetup.h"
#include "response/response_loader.h"

namespace tonplot {

namespace {

const QString OpenFilter = QStringLiteral("Default|*.txt; *.zma; *.frd|All files|*.*");

// The slot a load button stands for: LoadFRD1..4 are 0..3, LoadZMA1..4 are 4..7; -1 for others.
int SlotOfLoadButton(const QString& name) {
  for (int i = 0; i < 4; ++i) {
    if (name == QStringLiteral("LoadFRD%1").arg(i + 1)) return i;
    if (name == QStringLiteral("LoadZMA%1").arg(i + 1)) return 4 + i;
  }
  return -1;
}

}  // namespace

// Takes the slot from the sender's object name, so a null sender or one that is no load button
// does nothing. The kind is written before the dialog opens and therefore stays set after a
// cancel, which only redraws.
void TMain::LoadRD(QObject* sender) {
  const int slotIndex = sender ? SlotOfLoadButton(sender->objectName()) : -1;
  if (slotIndex < 0) return;
  ResponseSlot& slot = m_state.Slots[static_cast<std::size_t>(slotIndex)];
  slot.Kind = KindOfSlot(slotIndex);

  const std::optional<QString> chosen = m_dialogs.GetOpenFileName(this, OpenFilter);
  if (!chosen) {
    Draw_Box();
    return;
  }
  LoadRDFromPath(slotIndex, *chosen);
}

void TMain::LoadRDFromPath(int slotIndex, const QString& chosen) {
  ResponseSlot& slot = m_state.Slots[static_cast<std::size_t>(slotIndex)];
  // The loader gets the path as bytes in the file name encoding; the comment label decodes its
  // last component back for display.
  const std::string path = QFile::encodeName(chosen).toStdString();
  const LoadOutcome outcome = LoadResponse(m_state, slotIndex, path);
  switch (outcome.status) {
    case LoadStatus::CannotOpen:
      m_dialogs.ShowMessage(this, QString::fromStdString(outcome.message));
      return;
    case LoadStatus::OutOfMemory:
    case LoadStatus::LineError:
      // The slot is empty now: its indicator, label and the diagram say so, as after Clear.
      setIndicatorColor(slotIndex, clGray);
      commentLabel(slotIndex)->hide();
      // The window is updated before the message is shown.
      Draw_Box();
      m_dialogs.ShowMessage(this, QString::fromStdString(outcome.message));
      return;
    case LoadStatus::Loaded:
      break;
  }

  setIndicatorColor(slotIndex, clLime);
  setCommentLabel(slotIndex, QFile::decodeName(QByteArray::fromStdString(FileNameOf(path))), slot.MagColor);
  commentLabel(slotIndex)->show();
  if (slot.Kind == KindFrd) {
    // The switch in m_state is set whether or not m_setup exists; its check box follows only when
    // it does.
    m_state.Switches.DbLabelOn = 1;
    if (m_setup) m_setup->dBLabel()->setChecked(true);
  } else {
    m_state.Switches.ZLabelOn = 1;
    if (m_setup) m_setup->ZLabel()->setChecked(true);
  }
  Draw_Box();
}

// Passes on the load button at the action's position, and LoadRD reads the slot from that button's
// name, so m_loadButtons must keep FRD buttons at 0..3 and ZMA buttons at 4..7.
void TMain::FSlotClick(QObject* sender) {
  for (int i = 0; i < 4; ++i)
    if (sender == m_fSlotActions[static_cast<std::size_t>(i)]) LoadRD(m_loadButtons[static_cast<std::size_t>(i)]);
}

// The second action, i = 1, hands over m_loadButtons[5], which has to be LoadZMA2 for slot 5 to be
// loaded.
void TMain::ZSlotClick(QObject* sender) {
  for (int i = 0; i < 4; ++i)
    if (sender == m_zSlotActions[static_cast<std::size_t>(i)]) LoadRD(m_loadButtons[static_cast<std::size_t>(4 + i)]);
}

}  // namespace tonplot
