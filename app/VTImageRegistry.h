// VTImageRegistry: the application-wide registry of named images. Rich text anywhere in the
// program (labels, tool tips, What's This, any QTextDocument) shows a registered image where an img
// element names it, as in <img src="FGWalignleft"/>: the registry is the default resource provider
// of every text document that has no provider of its own, and names it does not hold fall through
// to the usual resource loading. Registering a name again replaces its image. Safe to read from
// any thread (documents may be laid out off the GUI thread).
#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

class VTImageRegistry
{
public:
    // Registers `pixmap` under `name`, replacing an image registered before under that name.
    static void setPixmap(const QString& name, const QPixmap& pixmap);

    // The image registered under `name`; a null pixmap when there is none.
    static QPixmap getPixmap(const QString& name);

    static bool getContains(const QString& name);

    // The registered names, sorted.
    static QStringList getNames();

    // Registers the help-text images of the main window's actions: 87 registrations of 85 names
    // ("FGWnew" ... "FGWodbc"), each the normal 16x16 picture of the program's resource bundle that
    // the name stands for. Run once by the main window before its actions exist.
    static void doRegisterHelpImages();
};
