/*
 * Rewrites a PDF in memory: parses it, removes the transparency group from each page's dictionary
 * and serialises the result.
 */
#include "platform/qpdf/page_groups.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <memory>

namespace beam {

std::optional<std::string> withoutPageGroups(std::string_view pdf) {
  // libqpdf reports what it cannot do by throwing; none of that leaves this room.
  try {
    QPDF document;
    document.setSuppressWarnings(true);
    // The parser reads from the caller's bytes, which must stay valid until writing is done.
    // "report" only names the input in messages.
    document.processMemoryFile("report", pdf.data(), pdf.size());
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(document).getAllPages()) {
      QPDFObjectHandle dictionary = page.getObjectHandle();
      QPDFObjectHandle group = dictionary.getKey("/Group");
      // A page without the key yields a null object, which is no dictionary; groups of another
      // kind stay.
      if (group.isDictionary() && group.getKey("/S").isNameAndEquals("/Transparency")) {
        dictionary.removeKey("/Group");
      }
    }
    QPDFWriter writer(document);
    writer.setOutputMemory();
    // The same pages give the same bytes.
    writer.setDeterministicID(true);
    writer.write();
    const std::shared_ptr<Buffer> written = writer.getBufferSharedPointer();
    // The size is passed because PDF data may contain zero bytes.
    return std::string(reinterpret_cast<const char*>(written->getBuffer()), written->getSize());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace beam
