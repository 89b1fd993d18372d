// Checks the tests of every database plug-in make of their dialect, each test giving only its own
// names, counts and texts: the module's metadata table and factory, the module loaded through the
// component framework, the model's kinds and default values, the element dispatch of the file
// reader, the merge of domains, and the pieces of a model that crossed to the logical model.
#pragma once

#include "ComponentTrader.h"
#include "LMAttribute.h"
#include "LMDomain.h"
#include "LMEntityNormal.h"
#include "LMModel.h"
#include "LibraryLocator.h"
#include "MVCContainer.h"
#include "MVCControllerListView.h"
#include "MVCControllerListViewItem.h"
#include "MetaInfo.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMModel.h"
#include "PMModelFactory.h"
#include "PMTableNormal.h"
#include "VTPlugins.h"

#include <QDomDocument>
#include <QLibrary>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace pluginchecks {

// What a plug-in says of itself: its short name (the module "<short>plugin" with the functions
// "<SHORT>_metainfo" and "<SHORT>ModelFactory_factory", the model class "<SHORT>Model"), the
// database name its factory answers, and the description and title of its metadata table.
struct Plugin
{
    QString shortName;
    QString databaseName;
    QString description;
    QString title;
};

inline QString pluginPath()
{
    return qEnvironmentVariable("VT_BUILD_DIR") + QStringLiteral("/plugins");
}

// The module's metadata table of 21 entries, the same table at each call, and its factory, which
// makes a new model factory answering the database name at each call.
inline void checkMetadataTable(const Plugin& plugin)
{
    QLibrary library(pluginPath() + "/" + plugin.shortName.toLower() + "plugin");
    QVERIFY2(library.load(), qPrintable(library.errorString()));
    using MetaInfoFunction = plexa::MetaInfo* (*)();
    auto metainfo
        = reinterpret_cast<MetaInfoFunction>(library.resolve(qPrintable(plugin.shortName + "_metainfo")));
    QVERIFY(metainfo);
    plexa::MetaInfo* info = metainfo();
    QCOMPARE(metainfo(), info);
    QCOMPARE(info->size(), 21);
    const QString component = "~" + plugin.shortName + "ModelFactory";
    QCOMPARE(info->keyAt(0), QString("/plexa/library"));
    QCOMPARE(info->valueAt(0), "~" + plugin.shortName);
    QCOMPARE(info->valueAt(1), plugin.shortName);
    QCOMPARE(info->valueAt(2), plugin.description);
    QCOMPARE(info->valueAt(4), plugin.title);
    QCOMPARE(info->keyAt(20), component + "/service");
    QCOMPARE(info->value(component + "/class"), info->value(component + "/class/fqn"));
    QCOMPARE(info->values(component + "/service"),
        QStringList({"/plexa/service/interface", "/Database/Plugin/",
            "/Database/Plugin/" + plugin.shortName + "Factory"}));
    QCOMPARE(info->value(component + "/factory"), plugin.shortName + "ModelFactory_factory");
    using FactoryFunction = plexa::Interface* (*)();
    auto factory = reinterpret_cast<FactoryFunction>(
        library.resolve(qPrintable(plugin.shortName + "ModelFactory_factory")));
    QVERIFY(factory);
    std::unique_ptr<plexa::Interface> first(factory());
    std::unique_ptr<plexa::Interface> second(factory());
    QVERIFY(first.get() != second.get());
    for (plexa::Interface* made : {first.get(), second.get()}) {
        auto* modelFactory = dynamic_cast<PMModelFactory*>(made);
        QVERIFY(modelFactory);
        QCOMPARE(modelFactory->factoryName(), plugin.databaseName);
        QVERIFY(!modelFactory->factoryFP());
    }
}

// The plug-ins loaded as the main program loads them: the module is known by its short name, and
// its database name makes an empty model of the dialect's class under the given parent.
inline void checkLoadedByShortName(const Plugin& plugin)
{
    loadPlugins(pluginPath());
    auto* locator = plexa::ComponentTrader::trader()
                        ->service(QStringLiteral("/plexa/service/locator"))
                        .as<plexa::LibraryLocator>();
    QVERIFY(locator);
    QVERIFY(locator->getLoaded().contains(plugin.shortName));
    QVERIFY(availablePMModels().contains(plugin.databaseName));
    MVCContainer parent;
    PMModel* model = createPMModel(plugin.databaseName, &parent);
    QVERIFY(model);
    QCOMPARE(QString(model->metaObject()->className()), plugin.shortName + "Model");
    QCOMPARE(model->parent(), &parent);
    QCOMPARE(model->getDatabaseType(), plugin.databaseName);
    QVERIFY(model->getChildren().empty());
}

// The names of the kinds and script options the model says it supports, in a fixed order.
inline QStringList supported(PMModel& model)
{
    const std::pair<const char*, bool> flags[]
        = {{"views", model.getSupportsViews()}, {"procedures", model.getSupportsProcedures()},
            {"functions", model.getSupportsFunctions()}, {"sequences", model.getSupportsSequences()},
            {"triggers", model.getSupportsTriggers()}, {"domains", model.getSupportsDomains()},
            {"inheritance", model.getSupportsInheritance()}, {"references", model.getSupportsReferences()},
            {"comments", model.getSupportsComments()}, {"create comments", model.getScriptCreateComments()},
            {"create script comments", model.getScriptCreateScriptComments()}};
    QStringList names;
    for (const auto& [name, on] : flags) {
        if (on)
            names << name;
    }
    return names;
}

// The model's default values, up to the null entry that ends them.
inline QStringList defaultValues(PMModel& model)
{
    QStringList values;
    for (const char** entry = model.getDefaultValues(); *entry; ++entry)
        values << QString::fromLatin1(*entry);
    return values;
}

// A model shown in a project's tree, as the main window shows it: each new object goes to the
// folder of its kind.
struct ProjectTree
{
    ProjectTree()
    {
        project.setName("project");
        project.setListViewItem(nullptr);
        row = project.getListViewItem(&view);
    }
    // `model` shown in the tree below the project.
    template<typename Model> Model& show(Model& model)
    {
        model.setListViewItem(row);
        return model;
    }
    MVCControllerListView view;
    MVCContainer project;
    MVCControllerListViewItem* row = nullptr;
};

// Whether `object` is a model shown in the tree right below `folder`.
inline bool shownUnder(QObject* object, MVCModel* folder)
{
    auto* model = dynamic_cast<MVCModel*>(object);
    return model && model->getListViewItem() && folder->getListViewItem()
        && model->getListViewItem()->QTreeWidgetItem::parent() == folder->getListViewItem();
}

// The columns of the element-dispatch tables: the element's tag and the class it makes (empty:
// the element is refused). Each tag of `ownTags` makes the class of its own name.
inline void addDispatchRows(std::initializer_list<const char*> ownTags)
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("className");
    for (const char* tag : ownTags)
        QTest::newRow(tag) << tag << tag;
}

// The element `tag` named "x" as the file reader hands it to `model`: accepted exactly when a
// class is expected, and then making an object of that class (given back in `made`).
inline void checkElementDispatch(PMModel& model, const QString& tag, const QString& className,
    MVCModel** made = nullptr, bool* reused = nullptr)
{
    QDomDocument doc;
    QDomElement element = doc.createElement(tag);
    element.setAttribute("Name", "x");
    MVCModel* object = nullptr;
    bool wasReused = false;
    const bool loaded = model.doLoadObject(&object, &wasReused, &element, false);
    QCOMPARE(loaded, !className.isEmpty());
    QCOMPARE(object ? QString(object->metaObject()->className()) : QString(), className);
    if (made)
        *made = object;
    if (reused)
        *reused = wasReused;
}

// A domain element of the name of a domain the model holds: merged into that domain when the
// reader merges, a second domain when it does not.
inline void checkDomainMerge(PMModel& model, const QString& tag, const QString& name)
{
    PMDomain* existing = model.getNewDomain();
    existing->setName(name);
    QDomDocument doc;
    QDomElement element = doc.createElement(tag);
    element.setAttribute("Name", name);
    MVCModel* object = nullptr;
    bool reused = false;
    QVERIFY(model.doLoadObject(&object, &reused, &element, true));
    QCOMPARE(object, existing);
    QVERIFY(reused);
    QCOMPARE(model.getModels(QString(), QString(), "PMDomain", -1).size(), size_t(1));
    reused = false;
    QVERIFY(model.doLoadObject(&object, &reused, &element, false));
    QVERIFY(object != existing);
    QVERIFY(!reused);
    QCOMPARE(model.getModels(QString(), QString(), "PMDomain", -1).size(), size_t(2));
}

// The only object of `className` in `model`, or null when there are none or several.
inline MVCModel* onlyModel(MVCModel& model, const char* className)
{
    const std::list<MVCModel*> list = model.getModels(QString(), QString(), className, -1);
    return list.size() == 1 ? list.front() : nullptr;
}

// What a model became in the logical model: its (last) entity and domain.
struct LogicalParts
{
    LMEntityNormal* entity = nullptr;
    LMDomain* domain = nullptr;
    QStringList attributeTypes() const
    {
        QStringList types;
        for (LMAttribute* a : entity->getAttributes())
            types << a->getDataType();
        return types;
    }
};

// `model` saved to `logical`, reporting one message only: `message` (of level `level` unless
// that is empty); the entity made has attributes of `types`, the domain made is of `domainType`.
// Both are given back in `parts`.
inline void checkToLogical(PMModel& model, LMModel& logical, const QString& message, const QStringList& types,
    const QString& domainType, LogicalParts& parts, const QString& level = QString())
{
    QSignalSpy messages(&model, &MVCModel::signalMessageGeneral);
    QVERIFY(model.doSave(&logical));
    QCOMPARE(messages.count(), 1);
    if (!level.isEmpty())
        QCOMPARE(messages.at(0).at(0).toString(), level);
    QCOMPARE(messages.at(0).at(1).toString(), message);
    for (MVCModel* m : logical.getChildren()) {
        if (auto* e = qobject_cast<LMEntityNormal*>(m))
            parts.entity = e;
        if (auto* d = qobject_cast<LMDomain*>(m))
            parts.domain = d;
    }
    QVERIFY(parts.entity && parts.domain);
    QCOMPARE(parts.attributeTypes(), types);
    QCOMPARE(parts.domain->getDataType(), domainType);
}

// The logical model's data items and domains as if a model of another database had made them:
// their native texts stand for no dialect's model.
inline void asAnotherDatabase(LMModel& logical)
{
    for (const char* className : {"LMDataItem", "LMDomain"}) {
        for (MVCModel* m : logical.getModels(QString(), QString(), QLatin1String(className), -1)) {
            auto* item = static_cast<LMTypedItem*>(m);
            LMTypedItem::Native native = item->getNative();
            native.dialect = QStringLiteral("Another");
            item->setNative(native);
        }
    }
}

// The columns `names` of each table of `model`, as `show` writes them (empty where one is missing).
inline QStringList columnTypes(
    PMModel& model, const QStringList& names, const std::function<QString(PMColumn*)>& show)
{
    QStringList types;
    for (MVCModel* m : model.getChildren()) {
        if (auto* table = qobject_cast<PMTableNormal*>(m)) {
            for (const QString& name : names)
                types << (table->getColumn(name) ? show(table->getColumn(name)) : QString());
        }
    }
    return types;
}

} // namespace pluginchecks
