// What the reverse-engineering tests share: the messages of a model's Reverse and General pages in
// order, an answer of the selection dialog that picks names per page, waiting for the end of a
// run, the foreign keys of a table as column pairs, and a saved model's content without the
// places of its boxes.
#pragma once

#include "DObject.h"
#include "FGWMultiSelect.h"
#include "FGWTabDialog.h"
#include "ModalSeam.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMRefExpression.h"
#include "PMTableNormal.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QStringList>
#include <QTabWidget>
#include <functional>

namespace reversefixture {

// Messages of the model's Reverse ("R") and General ("G") pages in order, "R|SEVERITY|text".
// The messages stop coming when the Pages go, even while the model stays.
struct Pages
{
    QStringList lines;
    QObject receiver;
    explicit Pages(PMModel* model)
    {
        QObject::connect(model, &PMModel::signalMessageReverse, &receiver,
            [this](const QString& severity, const QString& text) { lines << "R|" + severity + "|" + text; });
        QObject::connect(model, &MVCModel::signalMessageGeneral, &receiver,
            [this](const QString& severity, const QString& text) { lines << "G|" + severity + "|" + text; });
    }
    bool done() const { return lines.contains("G|INFO|Reverse engineer done."); }
};

// An answer of the selection dialog that selects, on each page, the entries `wanted` accepts for
// the page's tab label.
inline ModalSeam::Answer selectingWhere(std::function<bool(const QString& page, const QString& name)> wanted)
{
    return ModalSeam::Answer::accept([wanted](QDialog* dialog) {
        QTabWidget* tabs = static_cast<FGWTabDialog*>(dialog)->getTabWidget();
        for (int i = 0; i < tabs->count(); ++i) {
            auto* list = static_cast<FGWMultiSelect*>(tabs->widget(i));
            for (int row = 0; row < list->count(); ++row) {
                if (wanted(tabs->tabText(i), list->item(row)->text()))
                    list->item(row)->setSelected(true);
            }
        }
    });
}

// An answer of the selection dialog that selects the named entries on the named pages.
inline ModalSeam::Answer selecting(const QMap<QString, QStringList>& pages)
{
    return selectingWhere([pages](const QString& page, const QString& name) { return pages.value(page).contains(name); });
}

inline bool waitDone(const Pages& pages, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!pages.done() && clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return pages.done();
}

inline PMTableNormal* tableNamed(PMModel* model, const QString& name)
{
    const auto found = model->getModels(name, QString(), "PMTableNormal", -1);
    return found.size() == 1 ? static_cast<PMTableNormal*>(found.front()) : nullptr;
}

// The column pairs of the foreign keys of a table, one text per key: "child>parent,child>parent".
inline QStringList foreignKeyPairs(PMTableNormal* table)
{
    QStringList keys;
    for (MVCModel* object : table->getModels(QString(), QString(), "PMKey", 1)) {
        auto* key = static_cast<PMKey*>(object);
        if (!key->getForeign())
            continue;
        QStringList pairs;
        for (MVCModel* p : key->getRefExpressionColumns()) {
            auto* pair = static_cast<PMRefExpression*>(p);
            pairs << pair->getChildColumn() + ">" + pair->getParentColumn();
        }
        keys << pairs.join(',');
    }
    keys.sort();
    return keys;
}

// Gives every box and line of the model its drawing defaults, which a shape otherwise takes when
// it is first painted: two saves of the model then differ only by what it holds.
inline void takeDefaults(PMModel* model)
{
    for (DObject* object : model->getObjects()) {
        if (!object->getDefaultsLoaded())
            object->doLoadDefaults();
    }
}

// The document of a saved model without the places of its boxes and the time of the save: an
// element a line, indented by its depth, with its attributes in name order.
inline QStringList savedContent(const QString& fileName)
{
    QStringList lines;
    QFile file(fileName);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return lines;
    std::function<void(const QDomElement&, int)> add = [&](const QDomElement& element, int depth) {
        QStringList attributes;
        const QDomNamedNodeMap map = element.attributes();
        for (int i = 0; i < map.count(); ++i) {
            const QDomAttr attribute = map.item(i).toAttr();
            if (attribute.name() != "x" && attribute.name() != "y" && attribute.name() != "ModificationDate")
                attributes << attribute.name() + "=" + attribute.value();
        }
        attributes.sort();
        lines << QString(depth, ' ') + element.tagName() + " " + attributes.join(' ');
        for (QDomElement child = element.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement())
            add(child, depth + 1);
    };
    add(document.documentElement(), 0);
    return lines;
}

} // namespace reversefixture
