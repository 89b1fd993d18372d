// The property dialog of a key (and of a reference line, through its foreign key): "General",
// "Columns", "Options", "Preview", "Notes", "Rules", "Text" and "Used By" (the key's table). The
// Columns grid acts at once and shows the parent column as soon as "Foreign" is picked on the
// General page; everything else is written only in slotApply (on OK): Options, Text, Preview, the
// notes trimmed, the Rules grid, General (which may change the kind), and Columns last.
#pragma once

#include "PMPropObjectPage.h"

#include <QPointer>

class PMKey;
class PMPropKeyGeneral;
class PMPropKeyOptions;
class PMPropKeyText;
class PMPropObjectPreview;
class PMPropRefColumns;
class PMPropRulesUsed;

class PMPropKey : public PMPropObjectPage
{
    Q_OBJECT
public:
    PMPropKey(PMKey* key, QWidget* parent = nullptr);

    PMPropKeyGeneral* getGeneral() const { return pageGeneral; }
    PMPropRefColumns* getColumnsPage() const { return pageColumns; }
    PMPropKeyOptions* getOptionsPage() const { return pageOptions; }
    PMPropKeyText* getTextPage() const { return pageText; }

public slots:
    void slotApply() override;

private:
    QPointer<PMKey> key;
    PMPropKeyGeneral* pageGeneral;
    PMPropRefColumns* pageColumns;
    PMPropKeyOptions* pageOptions;
    PMPropObjectPreview* pagePreview;
    PMPropRulesUsed* pageRules;
    PMPropKeyText* pageText;
};
