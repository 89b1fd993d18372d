// Fuzz target of the help viewer's measure of a page: an input is read as a page's bytes, decoded
// as the page view decodes them and measured against the default depth; a page within it is laid
// out as the view lays it out, with a small bound so that the layout's own time stays short.
#include "FuzzTarget.h"
#include "HelpLimits.h"
#include "HelpPageNesting.h"

#include <QByteArray>
#include <QTextDocument>

int vtFuzzOne(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString page = HelpLimits::getPageText(bytes);
    HelpPageNesting::measure(page, HelpLimits::defaultPageDepth);
    if (HelpPageNesting::measure(page, 32) == HelpPageNesting::Within && page.size() < 4096) {
        QTextDocument document;
        document.setHtml(page);
    }
    return 0;
}
