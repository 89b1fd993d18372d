// How deeply the elements of a page nest as the text layout will hold them. The layout's HTML
// reader (that of QTextDocument) builds its tree by rules of its own, which this class follows
// step by step, in one pass over the text and with no more memory than the depth allowed:
//
// - Every "<" begins a tag ("< b" and "<3>" are elements); "<!--" to the next "-->" is a comment,
//   any other "<!" (a doctype, a CDATA section) ends at the first ">". Scripts and style sheets are
//   read as markup: elements in them nest as any others.
// - A value is quoted only by the quote that begins it; an unquoted value ends at a blank, "<",
//   "=", ">" or "/>", and a quote inside it is a character of it. Past its attributes a tag ends at
//   the next ">"; a "/" on the way closes the element.
// - An end tag closes the nearest open element of its name with everything opened inside it; one
//   that matches no open element changes nothing. An end tag of the kind of the last empty element
//   (img, hr, br, meta), while nothing but end tags and text came after it, brings back the element
//   that held it, however many end tags closed it since.
// - Elements end by themselves only where the reader ends them: img, hr, br and meta hold nothing;
//   a p ends the p it would nest in, and the inline elements between, as an li the li it would nest
//   in at once; a td, th or tr goes to its row or table (a td or tr outside one gets a table and
//   row made for it), a dd, dt, thead, tbody, tfoot or caption to its list or table, or else to the
//   top. Every other element, unknown names too, holds what follows until it is closed.
//
// Whether an end tag brings an element back can hang on white space that only the page's style
// sheets keep or drop. Where that decides the tree, the nesting cannot be told without laying the
// page out: such a page is taken as nested too deeply.
//
// The same pass counts what laying the page out will take (Work): the elements the reader makes,
// table cells, text, long words, the items of long lists and how deeply tables nest, and the
// style sheets in its style elements.
#pragma once

#include <QStringView>

class HelpPageNesting
{
public:
    enum Result
    {
        Within, // no element lies deeper than the bound
        Deeper, // some element does
        Unclear // the nesting cannot be told without laying the page out (see above)
    };

    // What laying a page out takes, as far as its text tells.
    struct Work
    {
        qint64 elements = 0; // the elements the reader makes, those it makes by itself included
        qint64 tableCells = 0;
        int tableDepth = 0; // the most tables open at once
        qint64 characters = 0; // of the text laid out
        qint64 longestWord = 0; // in characters, up to a blank where a line can be broken
        qint64 longestBlock = 0; // in characters, up to where a block or a table's part begins
        qint64 attributes = 0; // the characters of the elements' attributes
        // The layout work, in the layout of an element at the top: a table cell counts four, 32
        // characters of text one, a word of w characters (w / 512) squared more, a block of b
        // characters (b / 5793) squared more, the n-th item of a list n / 128 more, and all of it
        // twice as much for each table that its table is in; and the attributes of its elements,
        // one for 32 characters.
        qint64 layout = 0;
        qint64 styleBytes = 0; // the characters in style elements and style attributes
        qint64 styleRules = 0; // the rules they hold, counted by their "{" and ","
    };

    // How the page's elements nest against `depth` levels (html and body count as levels as any
    // other element does), and, when asked, what laying it out takes (counted as far as the pass
    // goes: to the end for a page within the depth).
    static Result measure(QStringView page, int depth, Work* work = nullptr);
};
