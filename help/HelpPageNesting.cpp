#include "HelpPageNesting.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <vector>

namespace {

// How the reader lays an element out. Only "block" and "inline" decide anything here; an element
// inside one laid out as nothing (head, script, style, title, link, meta) is laid out as nothing.
enum Display : quint8
{
    DisplayBlock,
    DisplayInline,
    DisplayTable,
    DisplayNone
};

// The elements whose place in the tree depends on what they are.
enum Kind : quint8
{
    KindOther,
    KindP,
    KindLi,
    KindTd,
    KindTh,
    KindTr,
    KindTable,
    KindSection, // thead, tbody, tfoot
    KindCaption,
    KindDd,
    KindDt,
    KindDl,
    KindBody, // body and qt
    KindHead,
    KindEmpty, // img, hr, br, meta: they hold nothing
    // The kinds below are placed as any other element is; they matter only to the work counted.
    KindList, // ol, ul
    KindStyle,
    kindCount
};

struct Element
{
    const char* name;
    Kind kind;
    Display display;
};

// The elements the reader knows, in the order of their names.
const Element kElements[] = {{"a", KindOther, DisplayInline}, {"address", KindOther, DisplayInline},
    {"b", KindOther, DisplayInline}, {"big", KindOther, DisplayInline}, {"blockquote", KindOther, DisplayBlock},
    {"body", KindBody, DisplayBlock}, {"br", KindEmpty, DisplayInline}, {"caption", KindCaption, DisplayBlock},
    {"center", KindOther, DisplayBlock}, {"cite", KindOther, DisplayInline}, {"code", KindOther, DisplayInline},
    {"dd", KindDd, DisplayBlock}, {"dfn", KindOther, DisplayInline}, {"div", KindOther, DisplayBlock},
    {"dl", KindDl, DisplayBlock}, {"dt", KindDt, DisplayBlock}, {"em", KindOther, DisplayInline},
    {"font", KindOther, DisplayInline}, {"h1", KindOther, DisplayBlock}, {"h2", KindOther, DisplayBlock},
    {"h3", KindOther, DisplayBlock}, {"h4", KindOther, DisplayBlock}, {"h5", KindOther, DisplayBlock},
    {"h6", KindOther, DisplayBlock}, {"head", KindHead, DisplayNone}, {"hr", KindEmpty, DisplayBlock},
    {"html", KindOther, DisplayInline}, {"i", KindOther, DisplayInline}, {"img", KindEmpty, DisplayInline},
    {"kbd", KindOther, DisplayInline}, {"li", KindLi, DisplayBlock}, {"link", KindOther, DisplayNone},
    {"meta", KindEmpty, DisplayNone}, {"nobr", KindOther, DisplayInline}, {"ol", KindList, DisplayBlock},
    {"p", KindP, DisplayBlock}, {"pre", KindOther, DisplayBlock}, {"qt", KindBody, DisplayBlock},
    {"s", KindOther, DisplayInline}, {"samp", KindOther, DisplayInline}, {"script", KindOther, DisplayNone},
    {"small", KindOther, DisplayInline}, {"span", KindOther, DisplayInline}, {"strong", KindOther, DisplayInline},
    {"style", KindStyle, DisplayNone}, {"sub", KindOther, DisplayInline}, {"sup", KindOther, DisplayInline},
    {"table", KindTable, DisplayTable}, {"tbody", KindSection, DisplayTable}, {"td", KindTd, DisplayBlock},
    {"tfoot", KindSection, DisplayTable}, {"th", KindTh, DisplayBlock}, {"thead", KindSection, DisplayTable},
    {"title", KindOther, DisplayNone}, {"tr", KindTr, DisplayTable}, {"tt", KindOther, DisplayInline},
    {"u", KindOther, DisplayInline}, {"ul", KindList, DisplayBlock}, {"var", KindOther, DisplayInline}};

const Element* findElement(const QString& name)
{
    static const QHash<QString, const Element*> byName = [] {
        QHash<QString, const Element*> elements;
        for (const Element& element : kElements)
            elements.insert(QString::fromLatin1(element.name), &element);
        return elements;
    }();
    return name.size() > 10 ? nullptr : byName.value(name, nullptr);
}

// Whether a parent of the kind takes a child of `kind` where it is.
bool allowedIn(Kind kind, Kind parent)
{
    switch (kind) {
    case KindDd:
    case KindDt:
        return parent == KindDl;
    case KindTr:
        return parent == KindTable || parent == KindSection;
    case KindTh:
    case KindTd:
        return parent == KindTr;
    case KindSection:
    case KindCaption:
        return parent == KindTable;
    case KindBody:
        return parent != KindHead;
    default:
        return true;
    }
}

// The reader skips blanks between the parts of a tag, but not the paragraph separator.
bool isSkippedBlank(QChar c)
{
    return c.isSpace() && c != QChar::ParagraphSeparator;
}

// The names of the open elements, as small numbers. A name keeps its number while a level of the
// tree (open or closed and still remembered) holds it.
class Names
{
public:
    int acquire(const QString& name)
    {
        auto it = ids.find(name);
        if (it != ids.end()) {
            ++holders[*it];
            return *it;
        }
        int id;
        if (!unused.isEmpty()) {
            id = unused.takeLast();
            texts[id] = name;
            holders[id] = 1;
            open[id] = 0;
        } else {
            id = int(texts.size());
            texts.append(name);
            holders.append(1);
            open.append(0);
        }
        ids.insert(name, id);
        return id;
    }
    void release(int id)
    {
        if (id < 0 || --holders[id] > 0)
            return;
        ids.remove(texts.at(id));
        texts[id].clear();
        unused.append(id);
    }
    int find(const QString& name) const { return ids.value(name, -1); }

    // How many open elements have the name.
    QList<int> open;

private:
    QHash<QString, int> ids;
    QList<QString> texts;
    QList<int> holders;
    QList<int> unused;
};

// A level of the tree: an open element (levels 1 to `top`), or one closed and remembered.
struct Level
{
    int name = -1;
    Kind kind = KindOther;
    Display display = DisplayInline;
    int lastBlock = 0; // the nearest level at or above this one laid out as a block (0: none)
    int lastNonInline = 0; // the nearest one laid out other than inline (0: none)
    int lastList = 0; // the nearest list at or above this one (0: none, the top of the tree)
    qint64 items = 0; // a list's items so far (the top's: those in no list)
};

// The end of the reader's list of nodes, as far as the tree depends on it: the last node (where
// text goes, and which the next node may take over when it holds no name and no text but a blank),
// and the node before it (an empty element whose end tag brings back the element that held it).
struct Tail
{
    bool lastNamed = false; // the last node is the open element at the top
    Display lastDisplay = DisplayInline;
    QString lastText; // its text while it has no name, its first three characters at most
    bool prevEmpty = false; // the node before is an empty element...
    QString prevName; // ...of this name
    Display prevDisplay = DisplayInline;
    int prevParent = -1; // the level that holds the node before

    bool operator==(const Tail& o) const
    {
        return lastNamed == o.lastNamed && lastDisplay == o.lastDisplay && lastText == o.lastText
            && prevEmpty == o.prevEmpty && prevName == o.prevName && prevDisplay == o.prevDisplay
            && prevParent == o.prevParent;
    }
};

class Reader
{
public:
    Reader(QStringView page, int bound)
        : s(page)
        , len(page.size())
        , bound(bound)
    {
        levels.emplace_back(); // the top of the tree
        tails.append(Tail());
    }

    HelpPageNesting::Result run()
    {
        while (pos < len && result == HelpPageNesting::Within) {
            const QChar c = s[pos++];
            if (c == QLatin1Char('<')) {
                parseTag();
            } else if (c == QLatin1Char('&')) {
                const QString entity = parseEntity();
                countText(entity);
                addText(entity);
            } else {
                parseText();
            }
        }
        endBlock();
        work.layout = layoutWork / kWorkUnit;
        return result;
    }

    HelpPageNesting::Work work;

private:
    // The reader's steps.

    void parseText()
    {
        // The text up to the next tag or entity; only its first characters can matter.
        const qsizetype begin = pos - 1;
        while (pos < len && s[pos] != QLatin1Char('<') && s[pos] != QLatin1Char('&'))
            ++pos;
        countText(s.mid(begin, pos - begin));
        addText(s.mid(begin, qMin<qsizetype>(pos - begin, 3)));
    }

    // What an entity after "&" stands for, as far as it matters here: a blank where it is one,
    // and otherwise "&" with the characters after it read as text.
    QString parseEntity()
    {
        const qsizetype recover = pos;
        qsizetype length = 0;
        bool ended = true;
        while (pos < len) {
            const QChar c = s[pos++];
            if (c.isSpace() || pos - recover > 9) {
                ended = false;
                break;
            }
            if (c == QLatin1Char(';'))
                break;
            ++length;
        }
        if (ended && length > 0) {
            const QStringView entity = s.mid(recover, length);
            uint code = 0;
            if (entity == u"nbsp")
                code = 0xa0;
            else if (entity == u"ensp")
                code = 0x2002;
            else if (entity == u"emsp")
                code = 0x2003;
            else if (entity == u"thinsp")
                code = 0x2009;
            else if (entity.size() > 1 && entity[0] == QLatin1Char('#')) {
                QStringView digits = entity.mid(1);
                int base = 10;
                if (digits.size() > 0 && digits[0].toLower() == QLatin1Char('x')) {
                    digits = digits.mid(1);
                    base = 16;
                }
                bool ok = false;
                const uint value = digits.toUInt(&ok, base);
                // Windows' characters 0x80 to 0x9f stand for others, none of them a blank.
                if (ok && !(value >= 0x80 && value < 0xa0))
                    code = value;
            }
            if (code > 0 && code < 0x10000 && QChar(char16_t(code)).isSpace())
                return QString(QChar(char16_t(code)));
        }
        pos = recover;
        return QStringLiteral("&");
    }

    // A word of a tag, as the reader reads it: quoted by the quote it begins with (a single quote
    // after a backslash does not end it), or up to a blank, "<", "=", ">" or "/>". Returns how many
    // characters the word holds (an entity counts as one at least: it never makes a word empty)
    // and, when asked, the word with its entities as they stand.
    qsizetype parseWord(QString* word = nullptr)
    {
        qsizetype from = pos;
        qsizetype end = pos;
        if (pos < len && (s[pos] == QLatin1Char('"') || s[pos] == QLatin1Char('\''))) {
            const QChar quote = s[pos];
            from = ++pos;
            while (pos < len
                && !(s[pos] == quote && (quote == QLatin1Char('"') || s[pos - 1] != QLatin1Char('\\'))))
                ++pos;
            end = pos;
            if (pos < len)
                ++pos;
        } else {
            while (pos < len) {
                const QChar c = s[pos];
                if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('=') || c.isSpace()
                    || (c == QLatin1Char('/') && pos + 1 < len && s[pos + 1] == QLatin1Char('>')))
                    break;
                ++pos;
            }
            end = pos;
        }
        if (word)
            *word = s.mid(from, end - from).toString();
        return end - from;
    }

    void eatBlanks()
    {
        while (pos < len && isSkippedBlank(s[pos]))
            ++pos;
    }

    void parseAttributes()
    {
        // The reader keeps every attribute of an element, and reads a style attribute as a style
        // sheet of its own: both count.
        const qsizetype begin = pos;
        QString name;
        while (pos < len) {
            eatBlanks();
            if (pos < len && (s[pos] == QLatin1Char('>') || s[pos] == QLatin1Char('/')))
                break;
            if (parseWord(&name) == 0)
                break;
            eatBlanks();
            if (pos < len && s[pos] == QLatin1Char('=')) {
                ++pos;
                eatBlanks();
                const qsizetype value = parseWord();
                if (name.compare(QLatin1String("style"), Qt::CaseInsensitive) == 0)
                    work.styleBytes += value;
            }
        }
        work.attributes += pos - begin;
        addWork(pos - begin, false);
    }

    void parseTag()
    {
        eatBlanks();
        if (pos < len && s[pos] == QLatin1Char('!'))
            parseDeclaration();
        else if (pos < len && s[pos] == QLatin1Char('/'))
            parseEndTag();
        else
            parseStartTag();
    }

    // A comment, or any other "<!...>": nothing of the tree. The blanks after it are dropped
    // unless white space is kept there, which style sheets decide: both may be.
    void parseDeclaration()
    {
        ++pos;
        if (pos + 1 < len && s[pos] == QLatin1Char('-') && s[pos + 1] == QLatin1Char('-')) {
            pos += 2;
            const qsizetype end = s.indexOf(u"-->", pos);
            pos = end >= 0 ? end + 3 : len;
        } else {
            skipToTagEnd();
        }
        const qsizetype from = pos;
        eatBlanks();
        if (pos == from)
            return;
        const QStringView blanks = s.mid(from, qMin<qsizetype>(pos - from, 3));
        const QList<Tail> before = tails;
        for (const Tail& tail : before) {
            if (tail.lastNamed || onlyRoot)
                continue;
            Tail kept = tail;
            appendText(kept, blanks);
            tails.append(kept);
        }
        dropDuplicates();
    }

    bool skipToTagEnd()
    {
        bool slash = false;
        while (pos < len && s[pos] != QLatin1Char('>')) {
            if (s[pos] == QLatin1Char('/'))
                slash = true;
            ++pos;
        }
        ++pos;
        return slash;
    }

    void parseStartTag()
    {
        const int parentBefore = top;
        // The reader's new node: the last one taken over, or one more.
        for (Tail& tail : tails)
            newNode(tail, parentBefore);
        onlyRoot = false;

        QString name;
        parseWord(&name);
        name = name.toLower();
        if (name.contains(QLatin1Char('&'))) {
            // The reader puts the characters of entities into a name: "<d&#105;v>" opens a div.
            // Help pages name their elements plainly; one that does not is not measured.
            result = HelpPageNesting::Unclear;
            return;
        }
        const Element* element = findElement(name);
        const Kind kind = element ? element->kind : KindOther;
        if (pos < len && s[pos].isSpace())
            parseAttributes();

        // Where the element goes.
        bool inserted = false;
        int p = top;
        if (!name.isEmpty()) {
            if (kind == KindTd && kindsOpen[KindTr] == 0) {
                countElement(KindTable, DisplayInline, top);
                push(QStringLiteral("table"), KindTable, DisplayInline);
                countElement(KindTr, DisplayInline, top);
                push(QStringLiteral("tr"), KindTr, DisplayInline);
                p = top;
                inserted = true;
            } else if (kind == KindTr && kindsOpen[KindTable] == 0) {
                countElement(KindTable, DisplayInline, top);
                push(QStringLiteral("table"), KindTable, DisplayInline);
                p = top;
                inserted = true;
            }
            if (result != HelpPageNesting::Within)
                return;
            if (kind == KindP) {
                const int block = levels[size_t(p)].lastBlock;
                if (block > 0 && levels[size_t(block)].kind == KindP)
                    p = block;
            }
            if ((kind == KindP || kind == KindLi) && levels[size_t(p)].kind == kind)
                --p;
            while (p > 0 && !allowedIn(kind, levels[size_t(p)].kind))
                --p;
        }
        const bool parentHidden = levels[size_t(p)].display == DisplayNone;
        const auto displayOf = [&](const Tail& tail) {
            if (parentHidden)
                return DisplayNone;
            return element ? element->display : tail.lastDisplay;
        };
        const bool closed = skipToTagEnd();

        if (name.isEmpty()) {
            // A tag without a name: a node of no element, which the next one takes over.
            popTo(p);
            for (Tail& tail : tails) {
                tail.lastDisplay = displayOf(tail);
                tail.lastNamed = false;
                tail.lastText.clear();
                if (closed)
                    newNode(tail, top);
            }
            inheritHidden();
            dropDuplicates();
            return;
        }
        if (kind == KindEmpty || closed) {
            // An element that holds nothing: the node after it is the last one.
            popTo(p);
            countElement(kind, element ? element->display : DisplayInline, p);
            // In a block that keeps its white space the line end after the tag is no text, which
            // style sheets decide: both may be.
            const bool lineEnd = pos < len - 1 && s[pos] == QLatin1Char('\n');
            bool lineEndKept = false;
            QList<Tail> next;
            for (const Tail& tail : tails) {
                Tail after;
                after.prevEmpty = kind == KindEmpty;
                after.prevName = kind == KindEmpty ? name : QString();
                after.prevDisplay = displayOf(tail);
                after.prevParent = top;
                after.lastDisplay = parentHidden ? DisplayNone : DisplayInline;
                next.append(after);
                if (lineEnd && after.prevDisplay == DisplayBlock) {
                    after.lastText = QStringLiteral("\n");
                    next.append(after);
                    lineEndKept = true;
                }
            }
            if (lineEndKept)
                ++pos;
            tails = next;
            dropDuplicates();
            return;
        }
        // An element that holds what follows.
        const Display display = displayOf(tails.first());
        for (const Tail& tail : tails) {
            if (displayOf(tail) != display) {
                result = HelpPageNesting::Unclear;
                return;
            }
        }
        popTo(p);
        countElement(kind, element ? element->display : DisplayInline, p);
        push(name, kind, display);
        for (Tail& tail : tails) {
            tail.lastNamed = true;
            tail.lastText.clear();
            tail.lastDisplay = display;
            if (inserted) {
                tail.prevEmpty = false;
                tail.prevName.clear();
            }
        }
        dropDuplicates();
    }

    void parseEndTag()
    {
        ++pos;
        QString name;
        parseWord(&name);
        name = name.toLower().trimmed();
        skipToTagEnd();
        if (name.contains(QLatin1Char('&'))) {
            result = HelpPageNesting::Unclear;
            return;
        }
        const Element* closing = findElement(name);
        if (closing && closing->display != DisplayInline)
            endBlock();
        if (onlyRoot)
            return;
        const int nameId = names.find(name);
        // What the end tag does for each possible tail: the level it closes (-1: none, 0 for the
        // last node itself), or the empty element's holder it brings back.
        struct Effect
        {
            bool node = false; // a node follows
            int newTop = 0;
            bool backFromSaved = false;
            Display closedDisplay = DisplayInline;
        };
        QList<Effect> effects;
        for (const Tail& tail : tails) {
            Effect effect;
            effect.newTop = top;
            if (tail.prevEmpty && tail.prevName == name) {
                effect.node = true;
                effect.newTop = tail.prevParent;
                effect.backFromSaved = tail.lastNamed && saved.slot == top;
                effect.closedDisplay = tail.prevDisplay;
            } else if (name.isEmpty()) {
                // An end tag without a name closes the last node, when it has no name either.
                effect.node = !tail.lastNamed;
            } else if (nameId >= 0 && names.open[nameId] > 0) {
                int j = top;
                while (j > 0 && levels[size_t(j)].name != nameId)
                    --j;
                effect.node = true;
                effect.newTop = j - 1;
                effect.closedDisplay = levels[size_t(j)].display;
            }
            effects.append(effect);
        }
        for (const Effect& effect : effects) {
            if (effect.newTop != effects.first().newTop || effect.backFromSaved != effects.first().backFromSaved) {
                result = HelpPageNesting::Unclear;
                return;
            }
        }
        // Each tail takes its node (the last one's text losing a line end where a block that keeps
        // its white space ends), before the tree changes.
        QList<Tail> next;
        for (qsizetype i = 0; i < tails.size(); ++i) {
            Tail tail = tails.at(i);
            const Effect& effect = effects.at(i);
            if (!effect.node) {
                next.append(tail);
                continue;
            }
            if (effect.closedDisplay == DisplayBlock && !tail.lastNamed && tail.lastText.size() <= 2
                && tail.lastText.endsWith(QLatin1Char('\n'))) {
                Tail cut = tail;
                cut.lastText.chop(1);
                newNode(cut, top);
                next.append(cut);
            }
            newNode(tail, top);
            next.append(tail);
        }
        tails = next;
        const Effect& effect = effects.first();
        if (effect.backFromSaved)
            bringBackSaved();
        setTop(effect.newTop);
        inheritHidden();
        dropDuplicates();
    }

    // The work counted.

    // Adds `amount` (in 1/kWorkUnit of the layout work of an element) for what the open tables
    // hold, when it is laid out: laying a table out lays each of its cells out three times (for
    // the narrowest and widest the cell can be, and then for its width), so the work of what a
    // table holds about doubles with each table around it. The sum stops at a bound far past any
    // the viewer sets.
    void addWork(qint64 amount, bool laidOut = true)
    {
        const int shift = laidOut ? qBound(0, kindsOpen[KindTable] - 1, 40) : 0;
        const qint64 most = qint64(1) << 61;
        if (amount > (most - layoutWork) >> shift)
            layoutWork = most;
        else
            layoutWork += amount << shift;
    }

    // An element the reader makes below level `parent`.
    void countElement(Kind kind, Display display, int parent)
    {
        ++work.elements;
        qint64 amount = kWorkUnit;
        if (kind == KindTd || kind == KindTh) {
            ++work.tableCells;
            amount = 4 * kWorkUnit;
        } else if (kind == KindLi) {
            // Each item of a list takes longer to add than the one before it.
            Level& list = levels[size_t(levels[size_t(parent)].lastList)];
            amount += list.items / 4;
            ++list.items;
        }
        addWork(amount);
        // A block or a table's part begins a block of text; a line can be broken where a picture
        // or a line break stands.
        if (display != DisplayInline || kind == KindTd || kind == KindTh || kind == KindTr
            || kind == KindTable)
            endBlock();
        else if (kind == KindEmpty)
            endWord();
    }

    // Text: what it adds to the layout, and to the style sheets of a style element.
    void countText(QStringView text)
    {
        if (kindsOpen[KindStyle] > 0) {
            work.styleBytes += text.size();
            for (const QChar c : text) {
                if (c == QLatin1Char('{') || c == QLatin1Char(','))
                    ++work.styleRules;
            }
        }
        if (levels[size_t(top)].display == DisplayNone)
            return;
        work.characters += text.size();
        addWork(text.size());
        block += text.size();
        for (const QChar c : text) {
            // A line can be broken at a blank, but not at a blank that keeps its words together.
            if (c.isSpace() && c != QChar::Nbsp && c != QChar(0x2007) && c != QChar(0x202f))
                endWord();
            else
                ++word;
        }
    }

    // A word ends. Breaking the lines of a word longer than a line takes time that grows with the
    // square of its length.
    void endWord()
    {
        work.longestWord = qMax(work.longestWord, word);
        addWork((word * word) >> 13);
        word = 0;
    }

    // A block of text ends. The view lays out a long document a few blocks at a time, but each
    // block at once, in time that grows faster than its length.
    void endBlock()
    {
        endWord();
        work.longestBlock = qMax(work.longestBlock, block);
        addWork((block * block) >> 20);
        block = 0;
    }

    // The tree's steps.

    // The reader's new node after the last one: the last one taken over when it holds no name and
    // no text (or a blank the reader may drop), else one more, which makes the last one the one
    // before. `parent` is the level that holds the last node.
    void newNode(Tail& tail, int parent)
    {
        bool reuse = false;
        if (onlyRoot || tail.lastNamed) {
            reuse = false;
        } else if (tail.lastText.isEmpty()) {
            reuse = true;
        } else if (tail.lastText.size() == 1 && tail.lastText.at(0).isSpace()) {
            // Taken over unless the node before and the elements that hold it, up to the one that
            // the last node's holder holds (or the top of the tree), are all inline.
            const int lowest = parent < tail.prevParent ? parent + 1 : 1;
            reuse = tail.prevDisplay != DisplayInline
                || (tail.prevParent >= lowest && levels[size_t(tail.prevParent)].lastNonInline >= lowest);
        }
        if (!reuse) {
            tail.prevEmpty = false;
            tail.prevName.clear();
            if (tail.lastNamed) {
                tail.prevDisplay = levels[size_t(top)].display;
                tail.prevParent = top - 1;
            } else {
                tail.prevDisplay = onlyRoot ? DisplayInline : tail.lastDisplay;
                tail.prevParent = onlyRoot ? -1 : parent;
            }
            tail.lastDisplay = DisplayInline;
        }
        tail.lastNamed = false;
        tail.lastText.clear();
    }

    // A node under an element laid out as nothing is laid out as nothing.
    void inheritHidden()
    {
        if (levels[size_t(top)].display != DisplayNone)
            return;
        for (Tail& tail : tails) {
            if (!tail.lastNamed)
                tail.lastDisplay = DisplayNone;
        }
    }

    void addText(QStringView text)
    {
        if (text.isEmpty())
            return;
        for (Tail& tail : tails) {
            if (!tail.lastNamed && !onlyRoot)
                appendText(tail, text);
        }
        dropDuplicates();
    }

    static void appendText(Tail& tail, QStringView text)
    {
        if (tail.lastText.size() < 3)
            tail.lastText += text.left(3 - tail.lastText.size());
    }

    void dropDuplicates()
    {
        for (qsizetype i = tails.size() - 1; i > 0; --i) {
            for (qsizetype j = 0; j < i; ++j) {
                if (tails.at(j) == tails.at(i)) {
                    tails.removeAt(i);
                    break;
                }
            }
        }
        if (tails.size() > kMostTails)
            result = HelpPageNesting::Unclear;
    }

    // Opens an element at the level below the top.
    void push(const QString& name, Kind kind, Display display)
    {
        const size_t slot = size_t(top) + 1;
        if (saved.slot >= 0)
            names.release(saved.level.name);
        saved.slot = -1;
        if (slot < levels.size()) {
            // The level closed there is remembered, for an end tag that brings it back.
            saved.slot = int(slot);
            saved.level = levels[slot];
        } else {
            levels.emplace_back();
        }
        Level& level = levels[slot];
        const Level& parent = levels[slot - 1];
        level.name = names.acquire(name);
        level.kind = kind;
        level.display = display;
        level.lastBlock = display == DisplayBlock ? int(slot) : parent.lastBlock;
        level.lastNonInline = display != DisplayInline ? int(slot) : parent.lastNonInline;
        level.lastList = kind == KindList ? int(slot) : parent.lastList;
        level.items = 0;
        top = int(slot);
        ++names.open[level.name];
        ++kindsOpen[kind];
        if (kind == KindTable)
            work.tableDepth = qMax(work.tableDepth, kindsOpen[KindTable]);
        if (top > bound)
            result = HelpPageNesting::Deeper;
    }

    void popTo(int level)
    {
        while (top > level) {
            --names.open[levels[size_t(top)].name];
            --kindsOpen[levels[size_t(top)].kind];
            --top;
        }
    }

    // The top moves to `level`: closing the levels below it, or opening again those that were
    // closed down to it.
    void setTop(int level)
    {
        popTo(level);
        while (top < level) {
            ++top;
            ++names.open[levels[size_t(top)].name];
            ++kindsOpen[levels[size_t(top)].kind];
        }
        if (top > bound)
            result = HelpPageNesting::Deeper;
    }

    // The element at the top goes, and the level it took the place of comes back.
    void bringBackSaved()
    {
        Level& level = levels[size_t(top)];
        --names.open[level.name];
        --kindsOpen[level.kind];
        names.release(level.name);
        level = saved.level;
        saved.slot = -1;
        --top;
    }

    static constexpr qsizetype kMostTails = 32;
    static constexpr qint64 kWorkUnit = 32;

    const QStringView s;
    const qsizetype len;
    const int bound;
    qsizetype pos = 0;
    HelpPageNesting::Result result = HelpPageNesting::Within;

    // The levels of the tree, [0] its top; those above `top` are open, the others remembered.
    std::vector<Level> levels;
    int top = 0;
    Names names;
    std::array<int, kindCount> kindsOpen {};
    // The level a push took the place of.
    struct
    {
        int slot = -1;
        Level level;
    } saved;
    // Whether the reader holds no node but the top of the tree yet.
    bool onlyRoot = true;
    // The layout work so far, in 1/kWorkUnit of an element's; the characters of the word and of
    // the block of text so far.
    qint64 layoutWork = 0;
    qint64 word = 0;
    qint64 block = 0;
    // The possible ends of the reader's list of nodes: more than one where white space that style
    // sheets decide on may be kept or dropped.
    QList<Tail> tails;
};

} // namespace

HelpPageNesting::Result HelpPageNesting::measure(QStringView page, int depth, Work* work)
{
    Reader reader(page, depth);
    const Result result = reader.run();
    if (work)
        *work = reader.work;
    return result;
}
