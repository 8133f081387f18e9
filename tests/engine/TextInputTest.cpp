// The text field: its length limit on every way in (typing, pasting, setting), whole characters
// only, and editing by character in UTF-8 text.
#include <gtest/gtest.h>

#include "TestServices.hpp"
#include "engine/Label.hpp"
#include "engine/TextInput.hpp"

namespace grove::test {
namespace {

class TextField : public ::testing::Test {
protected:
    void SetUp() override {
        e.load([&](Scene& s) {
            Node* n = s.root()->createChild("Field");
            n->setRect(10, 10, 400, 60);
            label = n->add<Label>();
            field = n->add<TextInput>();
            field->setMaxLength(8);
        });
    }
    // Typed text and keys reach the focused field with the next frame.
    void type(const std::string& t) {
        e.rt.text(t);
        e.frame();
    }
    void key(Key k) {
        e.rt.key(k);
        e.frame();
    }
    Engine e;
    Label* label = nullptr;
    TextInput* field = nullptr;
};

TEST_F(TextField, HoldsAtMostItsLimitHoweverTheTextComesIn) {
    struct Case {
        const char* way;
        std::string in, expected;
    };
    const std::string million(1000000, '7');
    const Case cases[] = {
        {"typed", "0123456789", "01234567"},
        {"pasted", million, "77777777"},
        {"set", million, "77777777"},
        {"typed", "ab\ncd\te\rf", "abcdef"},                    // no line breaks or tabs in one line
        {"typed", "日本語のテキストです", "日本語のテキスト"},  // counted by character, not byte
        {"set", "ab\xE6\x97\xA5\xE6\x97", "ab\xE6\x97\xA5\xE6\x97"},  // a cut-short tail: two characters
    };
    for (const Case& c : cases) {
        field->setText("");
        field->focus();
        if (std::string(c.way) == "typed") type(c.in);
        else if (std::string(c.way) == "pasted") {
            e.device.setClipboardText(c.in);
            key(Key::Paste);
        } else field->setText(c.in);
        field->blur();
        EXPECT_EQ(field->text(), c.expected) << c.way << " " << c.in.size();
        EXPECT_EQ(label->text(), c.expected) << c.way;
    }
    // A full field takes nothing more; room made with BackSpace takes one character again.
    field->setText("12345678");
    field->focus();
    type("9");
    key(Key::BackSpace);
    type("日x");
    EXPECT_EQ(field->text(), "1234567日");
    // A lower limit cuts what the field holds.
    field->setMaxLength(3);
    EXPECT_EQ(field->text(), "123");
}

TEST_F(TextField, EditsWholeCharacters) {
    field->setText("a日b");
    field->focus();
    key(Key::Left);
    key(Key::Left);  // between "a" and "日"
    key(Key::Delete);
    EXPECT_EQ(field->text(), "ab");
    type("語é");
    EXPECT_EQ(field->text(), "a語éb");
    key(Key::BackSpace);
    key(Key::BackSpace);
    EXPECT_EQ(field->text(), "ab");
    key(Key::End);
    key(Key::BackSpace);
    key(Key::Home);
    key(Key::Right);
    type("1234567");  // the room left after "a" is 7
    EXPECT_EQ(field->text(), "a1234567");
}

}  // namespace
}  // namespace grove::test
