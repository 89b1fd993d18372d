// The main program's side of the database plug-ins. The program knows no database dialect itself:
// each plug-in registers a model factory (PMModelFactory) with the component framework, and these
// functions load the plug-ins, list the database names of the usable factories and create a
// physical model of a named database inside a container. Nothing is kept between calls: every
// look-up asks the component trader afresh.
#pragma once

#include <QString>
#include <QStringList>

class MVCContainer;
class PMModel;
class PMModelFactory;

// Loads the database plug-ins by their short names from the install tree's "plugins" folder
// (the application's folder + "/../plugins"). Missing plug-ins are skipped silently.
void loadPlugins();
// The same from another folder (tests).
void loadPlugins(const QString& directory);

// The database names of the usable factories, in the trader's order (not sorted, duplicates kept).
QStringList availablePMModels();

// A new physical model of `databaseName` (exact, case-sensitive) under `parent`, made by the
// first usable factory of that name; null when there is none or when that factory makes none.
PMModel* createPMModel(const QString& databaseName, MVCContainer* parent);

// Whether a registered factory fits the running program.
bool isCompatibleFactory(PMModelFactory* factory);
