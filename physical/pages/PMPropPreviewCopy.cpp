#include "PMPropPreviewCopy.h"

#include "FGWPropDialog.h"
#include "FGWPropWidget.h"
#include "FGWTextEdit.h"
#include "MVCPropTable.h"
#include "PMModel.h"
#include "PMPropObjectPreview.h"

#include <Qsci/qsciscintilla.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStackedLayout>
#include <QHash>
#include <QTextEdit>

#include <functional>
#include <memory>

namespace {

// Whether `w` lies inside a widget of class T below `top`.
template<typename T> bool inside(const QWidget* w, const QWidget* top)
{
    for (const QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget()) {
        if (qobject_cast<const T*>(p))
            return true;
    }
    return false;
}

// The widgets below `w`, depth first, in the order the page made them. The pages of a stack (the
// tabs of a tab widget) go by their places in it: showing a page raises it among its siblings,
// so the order of the children says which tabs the user visited, not which widget is which.
void collectWidgets(QWidget* w, QList<QWidget*>* out)
{
    QList<QWidget*> children;
    if (auto* stack = qobject_cast<QStackedLayout*>(w->layout())) {
        for (int i = 0; i < stack->count(); ++i) {
            if (QWidget* page = stack->widget(i))
                children.append(page);
        }
    }
    for (QObject* child : w->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !children.contains(widget))
            children.append(widget);
    }
    for (QWidget* child : std::as_const(children)) {
        out->append(child);
        collectWidgets(child, out);
    }
}

template<typename T> QList<T*> widgetsOf(QWidget* top)
{
    QList<QWidget*> all;
    collectWidgets(top, &all);
    QList<T*> list;
    for (QWidget* w : std::as_const(all)) {
        if (auto* t = qobject_cast<T*>(w))
            list.append(t);
    }
    return list;
}

// The widgets of class T that hold what the user typed or chose on `page`, in the order the page
// made them: not those of a grid page (which hands its rows over itself), of a preview page, or
// the parts of another field (the line of a combo box or spin box, the editor of a text list).
template<typename T> QList<T*> fields(QWidget* page, const std::function<bool(T*)>& wanted = {})
{
    QList<T*> list;
    for (T* w : widgetsOf<T>(page)) {
        if (inside<MVCPropTable>(w, page) || inside<PMPropObjectPreview>(w, page)
            || inside<QComboBox>(w, page) || inside<QAbstractSpinBox>(w, page) || inside<FGWTextEdit>(w, page)
            || inside<QsciScintilla>(w, page))
            continue;
        if (qobject_cast<MVCPropTable*>(w) || qobject_cast<PMPropObjectPreview*>(w))
            continue;
        if (!wanted || wanted(w))
            list.append(w);
    }
    return list;
}

// Hands every field of kind T from `from` to its counterpart on `to` with `copy`; false when the
// two pages do not have the same fields of the kind.
template<typename T>
bool handOver(QWidget* from, QWidget* to, const std::function<void(T*, T*)>& copy,
    const std::function<bool(T*)>& wanted = {})
{
    const QList<T*> source = fields<T>(from, wanted);
    const QList<T*> target = fields<T>(to, wanted);
    if (source.size() != target.size())
        return false;
    for (int i = 0; i < source.size(); ++i) {
        if (qstrcmp(source.at(i)->metaObject()->className(), target.at(i)->metaObject()->className()) != 0)
            return false;
        copy(source.at(i), target.at(i));
    }
    return true;
}

// What the user's page holds, handed to its copy: the choices first (a choice may fill or clear
// other fields, as it does for the user), then the typed texts, and the grids last.
bool handOverPage(QWidget* from, QWidget* to, const std::function<MVCModel*(MVCModel*)>& twin)
{
    auto comboText = [](QComboBox* a, QComboBox* b) {
        const int index = b->findText(a->currentText());
        if (index >= 0)
            b->setCurrentIndex(index);
        else if (a->currentIndex() < 0)
            b->setCurrentIndex(-1);
        if (b->isEditable())
            b->setEditText(a->currentText());
    };
    auto checked = [](QAbstractButton* a, QAbstractButton* b) { b->setChecked(a->isChecked()); };
    auto checkable = [](QAbstractButton* b) { return b->isCheckable(); };
    auto number = [](QSpinBox* a, QSpinBox* b) { b->setValue(a->value()); };
    auto decimal = [](QDoubleSpinBox* a, QDoubleSpinBox* b) { b->setValue(a->value()); };
    auto line = [](QLineEdit* a, QLineEdit* b) { b->setText(a->text()); };
    auto plain = [](QPlainTextEdit* a, QPlainTextEdit* b) { b->setPlainText(a->toPlainText()); };
    auto rich = [](QTextEdit* a, QTextEdit* b) { b->setHtml(a->toHtml()); };
    auto source = [](QsciScintilla* a, QsciScintilla* b) { b->setText(a->text()); };
    auto texts = [](FGWTextEdit* a, FGWTextEdit* b) {
        for (int i = 0; i < a->count() && i < b->count(); ++i) {
            b->setCurrentText(i);
            b->getEditor()->setPlainText(a->getText(i));
        }
        b->setCurrentText(a->getCurrentText());
    };
    auto items = [](QListWidget* a, QListWidget* b) {
        b->clear();
        for (int i = 0; i < a->count(); ++i)
            b->addItem(a->item(i)->clone());
        b->setCurrentRow(a->currentRow());
    };
    const bool fieldsMatch = handOver<QComboBox>(from, to, comboText)
        && handOver<QAbstractButton>(from, to, checked, checkable) && handOver<QSpinBox>(from, to, number)
        && handOver<QDoubleSpinBox>(from, to, decimal) && handOver<QLineEdit>(from, to, line)
        && handOver<QPlainTextEdit>(from, to, plain) && handOver<QTextEdit>(from, to, rich)
        && handOver<QsciScintilla>(from, to, source) && handOver<FGWTextEdit>(from, to, texts)
        && handOver<QListWidget>(from, to, items);
    if (!fieldsMatch)
        return false;
    QList<MVCPropTable*> grids = widgetsOf<MVCPropTable>(from);
    QList<MVCPropTable*> copies = widgetsOf<MVCPropTable>(to);
    if (auto* self = qobject_cast<MVCPropTable*>(from))
        grids.prepend(self);
    if (auto* self = qobject_cast<MVCPropTable*>(to))
        copies.prepend(self);
    if (grids.size() != copies.size())
        return false;
    for (int i = 0; i < grids.size(); ++i) {
        if (qstrcmp(grids.at(i)->metaObject()->className(), copies.at(i)->metaObject()->className()) != 0)
            return false;
        copies.at(i)->doTakeState(grids.at(i), twin);
    }
    return true;
}

PMModel* modelOf(MVCModel* object)
{
    for (MVCModel* m = object; m; m = m->getParent()) {
        if (auto* model = qobject_cast<PMModel*>(m))
            return model;
    }
    return nullptr;
}

} // namespace

bool PMPropPreviewCopy::getScripts(QWidget* preview, MVCModel* object, QString* create, QString* drop)
{
    auto* dialog = preview ? qobject_cast<FGWPropDialog*>(preview->window()) : nullptr;
    FGWPropWidget* page = dialog ? dialog->getPage() : nullptr;
    PMModel* model = modelOf(object);
    if (!page || !model)
        return false;
    QHash<const MVCModel*, MVCModel*> tops;
    std::unique_ptr<PMModel> copy(model->getPreviewCopy(object, &tops));
    MVCModel* twin = copy ? PMModel::getPreviewTwin(tops, object) : nullptr;
    if (!twin)
        return false;
    // The copy's page first goes, then the copy: the page may point at the copy's objects.
    std::unique_ptr<QWidget> copyWidget(twin->getPropertiesWidget(nullptr));
    auto* copyPage = qobject_cast<FGWPropWidget*>(copyWidget.get());
    if (!copyPage || qstrcmp(copyPage->metaObject()->className(), page->metaObject()->className()) != 0)
        return false;
    const auto twinOf = [&tops](MVCModel* m) { return PMModel::getPreviewTwin(tops, m); };
    if (!handOverPage(page, copyPage, twinOf))
        return false;
    copyPage->slotApply();
    *create = twin->getSQLCreate(false);
    *drop = twin->getSQLDrop(false);
    copyWidget.reset();
    return true;
}
