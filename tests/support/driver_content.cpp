// The driver's content from sources, through the content compiler: the tests' alone.

#include "support/driver.h"

namespace corvane {

void Driver::Compile(const TestContent::Sources& sources) {
    if (!_content)
        _content = std::make_shared<TestContent>();
    for (const auto& [name, text] : sources)
        _content->Write(name, text);
    CompileAndOpen();
}

void Driver::CompileAndOpen() {
    if (const ContentResult result = _content->Compile(); !result.Errors.empty())
        throw FormatError(fmt::format("The content has errors:\n{}", fmt::join(result.Errors, "\n")));
    OpenPackage(_content->Package());
}

} // namespace corvane
