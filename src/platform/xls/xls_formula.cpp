/*
 * Compiles the text of one worksheet formula to the token bytes of a binary workbook. Compiler
 * parses by recursive descent, about one method per precedence level, into a tree of Nodes; once
 * the whole text is read, Emit walks the tree and appends operands before their operators. Parsing
 * settles each node's kind, operator token and function, while Emit settles the token class, which
 * depends on the function an argument is handed to. The parse methods share formula_ and pos_, and
 * text they cannot take ends in an XlsError.
 */
#include "platform/xls/xls_formula.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "platform/xls/biff_bytes.h"
#include "platform/xls/xls_error.h"

namespace tw::xls {
namespace {

// Formula tokens ("ptg"): operators, literals, and the bases of the tokens that carry a class.
namespace ptg {
constexpr int kAdd = 0x03, kSub = 0x04, kMul = 0x05, kDiv = 0x06, kPower = 0x07, kConcat = 0x08,
              kLt = 0x09, kLe = 0x0A, kEq = 0x0B, kGe = 0x0C, kGt = 0x0D, kNe = 0x0E, kUplus = 0x12,
              kUminus = 0x13, kPercent = 0x14, kParen = 0x15, kMissArg = 0x16, kStr = 0x17,
              kErr = 0x1C, kBool = 0x1D, kInt = 0x1E, kNum = 0x1F;
// These already contain the value class, 0x40, so a call is emitted the same way wherever it
// stands.
constexpr int kFuncValue = 0x41, kFuncVarValue = 0x42;  // calls, giving a value
// With the class set in, a cell becomes 0x24 as a reference and 0x44 as a value.
constexpr int kName = 0x03, kRef = 0x04, kArea = 0x05;  // | the class
}  // namespace ptg

// Token classes: a reference handed to a function that wants the cells themselves (SUM,
// COUNTIF's range) is stored as a reference; anywhere else as the value it holds.
enum class Class { Reference = 0x20, Value = 0x40 };

struct Function {
    std::string_view name;
    int index;
    int minArgs;
    int maxArgs;               // equal to minArgs: stored as a fixed-argument call
    std::string_view classes;  // per parameter, "R" or "V"; the last one repeats
};

// The worksheet functions of the built-in table that the workbooks use, with their numbers,
// argument counts and parameter classes.
constexpr std::array kFunctions{
    Function{"AND", 36, 1, 30, "R"},        Function{"AVERAGE", 5, 1, 30, "R"},
    Function{"COUNT", 0, 0, 30, "R"},       Function{"COUNTA", 169, 0, 30, "R"},
    Function{"COUNTIF", 346, 2, 2, "RV"},   Function{"FALSE", 35, 0, 0, "V"},
    Function{"IF", 1, 2, 3, "VRR"},         Function{"ISBLANK", 129, 1, 1, "V"},
    Function{"ISNUMBER", 128, 1, 1, "V"},   Function{"MAX", 7, 1, 30, "R"},
    Function{"MIN", 6, 1, 30, "R"},         Function{"NOT", 38, 1, 1, "V"},
    Function{"OR", 37, 1, 30, "R"},         Function{"ROUND", 27, 2, 2, "VV"},
    Function{"SUM", 4, 0, 30, "R"},         Function{"SUMIF", 345, 2, 3, "RVR"},
    Function{"TEXT", 48, 2, 2, "VV"},       Function{"TRUE", 34, 0, 0, "V"},
    Function{"VLOOKUP", 102, 3, 4, "VRRV"},
};

constexpr int kMaxRow = 65536;
constexpr int kMaxColumn = 256;
constexpr std::size_t kMaxTokenBytes = 1800;

// toupper takes the value of an unsigned char; a UTF-8 byte above 0x7F would be negative where
// char is signed.
std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Names are compared exactly, so the caller passes upper case. The result points into the constant
// table and needs no freeing; it is null for an unknown name.
const Function* FindFunction(std::string_view upperName) {
    for (const Function& f : kFunctions) {
        if (f.name == upperName) return &f;
    }
    return nullptr;
}

struct CellRef {
    int row = 0;  // from 0
    int column = 0;
    bool rowRelative = true;
    bool columnRelative = true;
};

// "$B$7", "b7", "IV65536": a cell of the sheet, or nothing.
std::optional<CellRef> ParseCell(std::string_view text) {
    CellRef ref;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '$') ref.columnRelative = false, ++i;
    // Letters count in base 26 with digits from 1 to 26: IV is 9 * 26 + 22 = 256, the last column.
    int column = 0;
    const std::size_t lettersStart = i;
    while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) {
        column = column * 26 + (std::toupper(static_cast<unsigned char>(text[i])) - 'A' + 1);
        // A fourth letter ends the attempt, which also keeps the sum small however long the word
        // is.
        if (i - lettersStart >= 3) return std::nullopt;
        ++i;
    }
    if (i == lettersStart || column > kMaxColumn) return std::nullopt;
    if (i < text.size() && text[i] == '$') ref.rowRelative = false, ++i;
    const std::size_t digitsStart = i;
    int row = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        row = row * 10 + (text[i] - '0');
        // Tested after each digit, so a long run of digits cannot overflow the int.
        if (row > kMaxRow) return std::nullopt;
        ++i;
    }
    // The whole text must be used up: "A1B" is no cell, and neither is "A0".
    if (i == digitsStart || i != text.size() || row < 1) return std::nullopt;
    ref.row = row - 1;
    ref.column = column - 1;
    return ref;
}

// Letters then digits, "$" allowed before either: a cell's shape, whether or not the sheet has
// that cell. A name of this shape would read as a cell, so it is never taken for one.
bool LooksLikeCell(std::string_view word) {
    // "ABC12" has the shape although ParseCell refuses it, its column being 731.
    std::size_t i = word.starts_with('$') ? 1 : 0;
    const std::size_t letters = i;
    while (i < word.size() && std::isalpha(static_cast<unsigned char>(word[i]))) ++i;
    if (i == letters) return false;
    if (i < word.size() && word[i] == '$') ++i;
    const std::size_t digits = i;
    while (i < word.size() && std::isdigit(static_cast<unsigned char>(word[i]))) ++i;
    return i > digits && i == word.size();
}

// A node of the parsed formula. Which fields count depends on the kind: number for Number, text
// for String and Name, code for Bool, Error, Binary and Unary, first for Ref, first and last for
// Area, function for Call. args owns the operands or arguments in written order.
struct Node {
    enum Kind {
        Number,
        String,
        Bool,
        Error,
        Ref,
        Area,
        Name,
        Call,
        Binary,
        Unary,
        Percent,
        Paren,
        Missing
    };
    Kind kind;
    double number = 0;
    std::string text;  // string literal, name, function name (UTF-8)
    int code = 0;      // error code, bool value, operator token
    CellRef first, last;
    const Function* function = nullptr;
    std::vector<std::unique_ptr<Node>> args;
};
using NodePtr = std::unique_ptr<Node>;

NodePtr Make(Node::Kind kind) {
    auto node = std::make_unique<Node>();
    node->kind = kind;
    return node;
}

class Compiler {
public:
    // Neither argument is copied, so both must live until Compile returns.
    Compiler(std::string_view formula, const std::function<int(std::u16string_view)>& nameIndex)
        : formula_(formula), nameIndex_(nameIndex) {}

    std::string Compile() {
        SkipBlanks();
        if (Peek() == '=') ++pos_;
        NodePtr root = Expression();
        SkipBlanks();
        // Expression stops at the first character it cannot use, so anything left over, like the
        // ")" in "1)", is an error.
        if (pos_ < formula_.size()) Fail("unexpected \"" + std::string(1, formula_[pos_]) + "\"");
        std::string tokens;
        // The formula as a whole yields a value, so a lone reference such as "=A1" is stored in
        // the value class, as 0x44.
        Emit(*root, Class::Value, tokens);
        if (tokens.size() > kMaxTokenBytes) Fail("the formula is too long");
        return tokens;
    }

private:
    [[noreturn]] void Fail(const std::string& why) const {
        throw XlsError("The formula " + std::string(formula_) + " cannot be written: " + why + ".");
    }

    char Peek() const { return pos_ < formula_.size() ? formula_[pos_] : '\0'; }
    void SkipBlanks() {
        while (pos_ < formula_.size() && (formula_[pos_] == ' ' || formula_[pos_] == '\n' ||
                                          formula_[pos_] == '\r' || formula_[pos_] == '\t')) {
            ++pos_;
        }
    }
    // Moves past the operator only on a match, so after a failure the next spelling can be tried
    // at the same place. Blanks are skipped either way.
    bool Take(std::string_view op) {
        SkipBlanks();
        if (formula_.substr(pos_, op.size()) != op) return false;
        pos_ += op.size();
        return true;
    }

    NodePtr Binary(NodePtr left, int token, NodePtr right) {
        NodePtr node = Make(Node::Binary);
        node->code = token;
        node->args.push_back(std::move(left));
        node->args.push_back(std::move(right));
        return node;
    }

    // The operators of one precedence level with their tokens, longer spellings first.
    using Operators = std::initializer_list<std::pair<std::string_view, int>>;

    // Zero means that no operator matched; no token passed here is 0. The first match wins: with
    // "<" ahead of "<=", "A1<=2" would leave "=2" to be read as an operand and fail.
    int TakeOperator(Operators operators) {
        for (const auto& [text, token] : operators) {
            if (Take(text)) return token;
        }
        return 0;
    }

    // The loop folds each result into the left operand, so one level groups from the left: 8-3-2
    // is (8-3)-2 = 3.
    NodePtr LeftToRight(NodePtr (Compiler::*operand)(), Operators operators) {
        NodePtr left = (this->*operand)();
        while (const int token = TakeOperator(operators)) {
            left = Binary(std::move(left), token, (this->*operand)());
        }
        return left;
    }

    // Lowest precedence first: comparisons, "&", "+ -", "* /", "^", "%", signs.
    NodePtr Expression() {
        return LeftToRight(&Compiler::Concatenation, {{"<>", ptg::kNe},
                                                      {"<=", ptg::kLe},
                                                      {">=", ptg::kGe},
                                                      {"<", ptg::kLt},
                                                      {">", ptg::kGt},
                                                      {"=", ptg::kEq}});
    }
    NodePtr Concatenation() { return LeftToRight(&Compiler::Additive, {{"&", ptg::kConcat}}); }
    NodePtr Additive() {
        return LeftToRight(&Compiler::Multiplicative, {{"+", ptg::kAdd}, {"-", ptg::kSub}});
    }
    NodePtr Multiplicative() {
        return LeftToRight(&Compiler::Power, {{"*", ptg::kMul}, {"/", ptg::kDiv}});
    }
    // Groups from the left like the other levels: 2^3^2 is (2^3)^2 = 64, not 2^9 = 512.
    NodePtr Power() { return LeftToRight(&Compiler::Percent, {{"^", ptg::kPower}}); }
    NodePtr Percent() {
        // The sign is taken first, so -5% is the percent of -5. Repeated marks nest: 5%% is
        // 0.0005.
        NodePtr operand = Sign();
        while (Take("%")) {
            NodePtr node = Make(Node::Percent);
            node->args.push_back(std::move(operand));
            operand = std::move(node);
        }
        return operand;
    }
    NodePtr Sign() {
        // Signs bind tighter than "^", so -2^2 is (-2)^2 = 4, as worksheets reckon it.
        const int token = TakeOperator({{"-", ptg::kUminus}, {"+", ptg::kUplus}});
        if (token == 0) return Primary();
        NodePtr node = Make(Node::Unary);
        node->code = token;
        // Calling itself takes a run of signs: "--A1" gives two minus nodes, the inner one emitted
        // first.
        node->args.push_back(Sign());
        return node;
    }

    NodePtr Primary() {
        SkipBlanks();
        const char c = Peek();
        if (c == '(') {
            ++pos_;
            // The tree's shape already holds the grouping; the node is kept because the
            // parentheses have a token of their own, from which the formula is shown as written.
            NodePtr node = Make(Node::Paren);
            node->args.push_back(Expression());
            if (!Take(")")) Fail("\")\" expected");
            return node;
        }
        if (c == '"') return StringLiteral();
        if (c == '#') return ErrorLiteral();
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') return NumberLiteral();
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '$' || c == '_') return Word();
        if (c == '\0') Fail("it ends too soon");
        Fail("unexpected \"" + std::string(1, c) + "\"");
    }

    NodePtr StringLiteral() {
        ++pos_;
        NodePtr node = Make(Node::String);
        for (;;) {
            if (pos_ >= formula_.size()) Fail("a text has no closing quote");
            if (formula_[pos_] == '"') {
                // A doubled quote stands for one: the first is skipped and the second added below,
                // so "a""b" gives a"b.
                if (Peek2() != '"') break;
                ++pos_;
            }
            node->text.push_back(formula_[pos_++]);
        }
        ++pos_;
        // Counted in UTF-16 code units, because PutShortString stores the length in one byte.
        if (Utf16(node->text).size() > 255) Fail("a text is longer than 255 characters");
        return node;
    }
    char Peek2() const { return pos_ + 1 < formula_.size() ? formula_[pos_ + 1] : '\0'; }

    NodePtr ErrorLiteral() {
        static constexpr std::pair<std::string_view, int> kErrors[] = {
            {"#NULL!", 0x00}, {"#DIV/0!", 0x07}, {"#VALUE!", 0x0F}, {"#REF!", 0x17},
            {"#NAME?", 0x1D}, {"#NUM!", 0x24},   {"#N/A", 0x2A}};
        for (const auto& [text, code] : kErrors) {
            // Case is ignored, so "#n/a" counts as #N/A. Near the text's end substr returns less,
            // which then simply differs.
            if (Upper(formula_.substr(pos_, text.size())) == text) {
                pos_ += text.size();
                NodePtr node = Make(Node::Error);
                node->code = code;
                return node;
            }
        }
        Fail("unknown error value");
    }

    NodePtr NumberLiteral() {
        const std::size_t start = pos_;
        while (std::isdigit(static_cast<unsigned char>(Peek())) || Peek() == '.') ++pos_;
        if ((Peek() == 'E' || Peek() == 'e') &&
            (std::isdigit(static_cast<unsigned char>(Peek2())) || Peek2() == '+' ||
             Peek2() == '-')) {
            pos_ += 2;
            while (std::isdigit(static_cast<unsigned char>(Peek()))) ++pos_;
        }
        NodePtr node = Make(Node::Number);
        const std::string_view text = formula_.substr(start, pos_ - start);
        const auto [end, ec] =
            std::from_chars(text.data(), text.data() + text.size(), node->number);
        // from_chars stops at what it cannot use, so "1.2.3" and "1e+" end early and are refused;
        // 1e999 gives a range error.
        if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(node->number)) {
            Fail("\"" + std::string(text) + "\" is not a number");
        }
        return node;
    }

    NodePtr Word() {
        const std::size_t start = pos_;
        while (std::isalnum(static_cast<unsigned char>(Peek())) || Peek() == '$' || Peek() == '_' ||
               Peek() == '.') {
            ++pos_;
        }
        const std::string_view word = formula_.substr(start, pos_ - start);
        SkipBlanks();
        // A parenthesis is looked for before anything else, so TRUE() is a function call while
        // TRUE alone is a literal.
        if (Peek() == '(') {
            ++pos_;
            return Call(word);
        }
        // The order matters: cells first, then the two bool words, then names. A word that merely
        // has a cell's shape is an error, not a name.
        if (const auto cell = ParseCell(word)) {
            SkipBlanks();
            if (Peek() != ':') {
                NodePtr node = Make(Node::Ref);
                node->first = *cell;
                return node;
            }
            ++pos_;
            SkipBlanks();
            const std::size_t lastStart = pos_;
            while (std::isalnum(static_cast<unsigned char>(Peek())) || Peek() == '$') ++pos_;
            const auto last = ParseCell(formula_.substr(lastStart, pos_ - lastStart));
            // Only a cell may follow the colon, so a range that ends in a name or call is refused.
            if (!last) Fail("a range must end with a cell");
            NodePtr node = Make(Node::Area);
            node->first = *cell;
            node->last = *last;
            return node;
        }
        const std::string upper = Upper(word);
        if (upper == "TRUE" || upper == "FALSE") {
            NodePtr node = Make(Node::Bool);
            node->code = upper == "TRUE";
            return node;
        }
        if (LooksLikeCell(word)) {
            Fail("\"" + std::string(word) + "\" is not a cell of the sheet");
        }
        NodePtr node = Make(Node::Name);
        node->text = word;
        return node;
    }

    NodePtr Call(std::string_view word) {
        const std::string upper = Upper(word);
        const Function* function = FindFunction(upper);
        if (function == nullptr) Fail("unknown function " + upper);
        NodePtr node = Make(Node::Call);
        node->function = function;
        SkipBlanks();
        // Empty parentheses give no argument at all, not one missing, so TRUE() meets its count of
        // 0.
        if (Peek() == ')') {
            ++pos_;
        } else {
            for (;;) {
                SkipBlanks();
                // A comma or closing parenthesis where an argument should start means an omitted
                // one: IF(A1,,2) has three arguments, SUM(1,) two.
                if (Peek() == ',' || Peek() == ')') {
                    node->args.push_back(Make(Node::Missing));
                } else {
                    node->args.push_back(Expression());
                }
                if (Take(",")) continue;
                if (Take(")")) break;
                Fail("\",\" or \")\" expected in " + upper);
            }
        }
        const int count = static_cast<int>(node->args.size());
        if (count < function->minArgs || count > function->maxArgs) {
            Fail(upper + " takes " + std::to_string(function->minArgs) +
                 (function->maxArgs == function->minArgs
                      ? ""
                      : " to " + std::to_string(function->maxArgs)) +
                 " arguments, not " + std::to_string(count));
        }
        return node;
    }

    static void PutCell(std::string& out, const CellRef& ref) {
        // The column takes the low byte, bit 14 marks it relative and bit 15 the row: B$7 gives
        // 0x4001, $B$7 gives 0x0001.
        Put16(out, ref.column | (ref.columnRelative ? 0x4000 : 0) | (ref.rowRelative ? 0x8000 : 0));
    }

    // Appends in postfix order: 1+2*3 becomes 1, 2, 3, *, +. cls is the class the parent wants;
    // Ref, Area and Name put it in their token, Paren hands it on, and the other kinds ignore it.
    void Emit(const Node& node, Class cls, std::string& out) {
        const int classBits = static_cast<int>(cls);
        switch (node.kind) {
            case Node::Number:
                // Whole numbers from 0 to 65535 take three bytes, others nine: 7 becomes 1E 07 00,
                // while 0.5 is stored as a double. A minus is a node of its own, so -7 is 7
                // followed by the sign's token.
                if (node.number >= 0 && node.number <= 65535 &&
                    node.number == std::floor(node.number)) {
                    Put8(out, ptg::kInt);
                    Put16(out, static_cast<unsigned>(node.number));
                } else {
                    Put8(out, ptg::kNum);
                    PutDouble(out, node.number);
                }
                return;
            case Node::String:
                Put8(out, ptg::kStr);
                PutShortString(out, Utf16(node.text));
                return;
            case Node::Bool:
                Put8(out, ptg::kBool);
                Put8(out, node.code);
                return;
            case Node::Error:
                Put8(out, ptg::kErr);
                Put8(out, node.code);
                return;
            case Node::Missing:
                Put8(out, ptg::kMissArg);
                return;
            case Node::Ref:
                Put8(out, ptg::kRef | classBits);
                Put16(out, node.first.row);
                PutCell(out, node.first);
                return;
            case Node::Area: {
                // Stored top-left to bottom-right, as "B3:A1" means the same cells as "A1:B3".
                CellRef a = node.first, b = node.last;
                // Each relative flag moves with its own coordinate: "B$3:A1" becomes A1:B$3, where
                // row 3 is still the fixed one.
                if (a.row > b.row) std::swap(a.row, b.row), std::swap(a.rowRelative, b.rowRelative);
                if (a.column > b.column) {
                    std::swap(a.column, b.column), std::swap(a.columnRelative, b.columnRelative);
                }
                Put8(out, ptg::kArea | classBits);
                Put16(out, a.row);
                Put16(out, b.row);
                PutCell(out, a);
                PutCell(out, b);
                return;
            }
            case Node::Name:
                Put8(out, ptg::kName | classBits);
                // The number comes from the caller's function, which is asked only after the whole
                // text has parsed.
                Put16(out, nameIndex_(Utf16(node.text)));
                Put16(out, 0);
                return;
            case Node::Call: {
                const Function& f = *node.function;
                for (std::size_t i = 0; i < node.args.size(); ++i) {
                    // Past the end of the list the last class repeats: the single "R" of SUM
                    // serves all of its arguments.
                    const char wanted = f.classes[std::min(i, f.classes.size() - 1)];
                    Emit(*node.args[i], wanted == 'R' ? Class::Reference : Class::Value, out);
                }
                if (f.minArgs == f.maxArgs) {
                    Put8(out, ptg::kFuncValue);
                    Put16(out, f.index);
                } else {
                    Put8(out, ptg::kFuncVarValue);
                    // Only this form stores the argument count. Omitted arguments are part of it,
                    // as each has its own token.
                    Put8(out, node.args.size());
                    Put16(out, f.index);
                }
                return;
            }
            case Node::Binary:
                Emit(*node.args[0], Class::Value, out);
                Emit(*node.args[1], Class::Value, out);
                Put8(out, node.code);
                return;
            case Node::Unary:
                Emit(*node.args[0], Class::Value, out);
                Put8(out, node.code);
                return;
            case Node::Percent:
                Emit(*node.args[0], Class::Value, out);
                Put8(out, ptg::kPercent);
                return;
            case Node::Paren:
                // The class passes through, so the cell in SUM((A1)) is still stored as a
                // reference.
                Emit(*node.args[0], cls, out);
                Put8(out, ptg::kParen);
                return;
        }
    }

    std::string_view formula_;
    const std::function<int(std::u16string_view)>& nameIndex_;
    // Must not pass the text's end, or the substr in Take would throw std::out_of_range.
    std::size_t pos_ = 0;
};

}  // namespace

std::string CompileFormula(std::string_view utf8,
                           const std::function<int(std::u16string_view)>& nameIndex) {
    return Compiler(utf8, nameIndex).Compile();
}

}  // namespace tw::xls
