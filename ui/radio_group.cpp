/*
 * Gathers the box's direct radio-button children into a QButtonGroup, with ids 0, 1, 2 in the
 * order findChildren returns them, so item indices are button ids.
 */
#include "ui/radio_group.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QRadioButton>
#include <algorithm>

TRadioGroup::TRadioGroup(QGroupBox* box) {
  int id = 0;
  for (auto* button : box->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
    group_.addButton(button, id++);
  }
}

int TRadioGroup::Count() const {
  return static_cast<int>(group_.buttons().size());
}

int TRadioGroup::ItemIndex() const {
  return group_.checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
  // With three buttons, 5 becomes 2 and -7 becomes -1; with none, Count() - 1 is -1, so every
  // index ends at -1.
  index = std::clamp(index, -1, Count() - 1);
  if (index >= 0) {
    group_.button(index)->setChecked(true);
    return;
  }
  // An exclusive group refuses to uncheck its last checked button.
  if (auto* checked = group_.checkedButton()) {
    group_.setExclusive(false);
    checked->setChecked(false);
    group_.setExclusive(true);
  }
}

QString TRadioGroup::ItemCaption(int index) const {
  const auto* button = group_.button(index);
  return button ? button->text() : QString();
}
