// What the tests of the property pages share: opening an object's dialog through the modal seam
// with an action run on it, then OK or Cancel; picking a drop-down cell's entry as the user would.
#pragma once

#include "FGWPropDialog.h"
#include "FGWPropWidget.h"
#include "MVCModel.h"
#include "MVCPropTable.h"
#include "ModalSeam.h"

#include <QComboBox>
#include <QTabWidget>
#include <functional>

namespace pages {

// Opens `object`'s property dialog, runs `action` on its page (cast to `Page`; null when the page
// is of another class) and accepts or cancels it. Returns what slotProperties returns.
template<typename Page> bool open(MVCModel* object, bool accept, std::function<void(Page*)> action = {})
{
    ModalSeam::ScriptedAnswers answers;
    auto act = [action](QDialog* dialog) {
        auto* page = qobject_cast<Page*>(static_cast<FGWPropDialog*>(dialog)->getPage());
        if (action)
            action(page);
    };
    answers.push(accept ? ModalSeam::Answer::accept(act) : ModalSeam::Answer::reject(act));
    return object->slotProperties(nullptr);
}

// Picks an entry of a drop-down cell as the user would; false when there is none of that text.
inline bool pick(MVCPropTable* grid, int row, int column, const QString& entry)
{
    QComboBox* box = grid->getComboCell(row, column);
    const int i = box ? box->findText(entry) : -1;
    if (i < 0)
        return false;
    box->setCurrentIndex(i);
    emit box->activated(i);
    return true;
}

// The tab titles of a tab widget, in order.
inline QStringList titles(QTabWidget* tabs)
{
    QStringList list;
    for (int i = 0; i < tabs->count(); ++i)
        list << tabs->tabText(i);
    return list;
}

} // namespace pages
