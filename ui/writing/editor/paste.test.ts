// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { pastedContent } from './paste';

// What word processors and browsers put on the clipboard, written after their usual markup.
const WORD_HTML = `<html xmlns:o="urn:schemas-microsoft-com:office:office" xmlns:w="urn:schemas-microsoft-com:office:word">
<head><meta name=ProgId content=Word.Document><meta name=Generator content="Microsoft Word 15">
<!--[if gte mso 9]><xml><w:WordDocument><w:View>Normal</w:View></w:WordDocument></xml><![endif]-->
<style><!-- p.MsoNormal {mso-style-parent:""; margin:0cm; font-size:11.0pt;} --></style></head>
<body lang=EN-GB style='tab-interval:36.0pt'>
<!--StartFragment-->
<p class=MsoNormal><span lang=EN-GB style='mso-ansi-language:EN-GB'>Cities grow
because people move <b>for work</b>.<o:p></o:p></span></p>
<p class=MsoNormal><o:p>&nbsp;</o:p></p>
<p class=MsoNormal><i style='mso-bidi-font-style:normal'>Some</i> argue that <u>this</u> helps.<o:p></o:p></p>
<p class=MsoListParagraphCxSpFirst style='text-indent:-18.0pt;mso-list:l0 level1 lfo1'><![if !supportLists]><span
style='font-family:Symbol'><span style='mso-list:Ignore'>·<span style='font:7.0pt "Times New Roman"'>&nbsp;&nbsp;&nbsp;
</span></span></span><![endif]>Jobs<o:p></o:p></p>
<p class=MsoListParagraphCxSpLast style='text-indent:-18.0pt;mso-list:l0 level1 lfo1'><![if !supportLists]><span
style='font-family:Symbol'><span style='mso-list:Ignore'>·<span style='font:7.0pt "Times New Roman"'>&nbsp;&nbsp;&nbsp;
</span></span></span><![endif]>Schools<o:p></o:p></p>
<p class=MsoListParagraph style='mso-list:l1 level1 lfo2'><span style='mso-list:Ignore'>1.<span>&nbsp;&nbsp;</span></span>First</p>
<!--EndFragment-->
</body></html>`;

// The same paragraphs as WebKitGTK hands them to the page: Word's styles replaced by those the engine computed.
const WORD_IN_WEBKIT_HTML = `<p class="MsoNormal" style="caret-color: rgb(0, 0, 0); color: rgb(0, 0, 0); font-style: normal; font-weight: 400; text-decoration: none;"><span lang="EN-GB">Cities grow because people move <b>for work</b>.<o:p></o:p></span></p><p class="MsoListParagraphCxSpFirst" style="font-weight: 400; text-indent: -18pt;"><span style="font-family: Symbol;"><span>·<span>\u00a0\u00a0 </span></span></span>Jobs<o:p></o:p></p><p class="MsoListParagraphCxSpLast" style="text-indent: -18pt;"><span style="font-family: Symbol;"><span>·<span>\u00a0\u00a0 </span></span></span>Schools<o:p></o:p></p><p class="MsoListParagraph" style="text-indent: -18pt;"><span>a)<span>\u00a0\u00a0</span></span>First</p>`;

const LIBREOFFICE_HTML = `<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0 Transitional//EN">
<html><head><meta http-equiv="content-type" content="text/html; charset=utf-8"/><title></title>
<meta name="generator" content="LibreOffice 7.4.7.2 (Linux)"/>
<style type="text/css">@page { size: 21cm 29.7cm; margin: 2cm } p { line-height: 115%; margin-bottom: 0.25cm; background: transparent }</style>
</head><body lang="en-GB" link="#000080" vlink="#800080" dir="ltr">
<p style="line-height: 100%; margin-bottom: 0cm">First paragraph with <b>bold</b>, <i>italic</i> and <u>underlined</u> words.</p>
<p style="line-height: 100%; margin-bottom: 0cm"><br/>
</p>
<p style="line-height: 100%; margin-bottom: 0cm"><span style="font-weight: normal">Second</span> paragraph.</p>
<ol>
	<li><p style="line-height: 100%; margin-bottom: 0cm">One</p></li>
	<li><p style="line-height: 100%; margin-bottom: 0cm">Two</p></li>
</ol>
</body></html>`;

const GOOGLE_DOCS_HTML = `<meta charset="utf-8"><b style="font-weight:normal;" id="docs-internal-guid-1a2b3c4d-7fff-0e1d-9c8b-0123456789ab"><p dir="ltr" style="line-height:1.38;margin-top:0pt;margin-bottom:0pt;"><span style="font-size:11pt;font-family:Arial,sans-serif;color:#000000;background-color:transparent;font-weight:400;font-style:normal;font-variant:normal;text-decoration:none;vertical-align:baseline;white-space:pre;white-space:pre-wrap;">Plain and </span><span style="font-size:11pt;font-family:Arial,sans-serif;color:#000000;font-weight:700;font-style:normal;text-decoration:none;vertical-align:baseline;white-space:pre-wrap;">bold</span></p><br><p dir="ltr" style="line-height:1.38;margin-top:0pt;margin-bottom:0pt;"><span style="font-size:11pt;font-weight:400;font-style:italic;text-decoration:none;white-space:pre-wrap;">Leaning</span><span style="font-size:11pt;font-weight:400;font-style:normal;text-decoration:underline;-webkit-text-decoration-skip:none;text-decoration-skip-ink:none;white-space:pre-wrap;"> under</span></p><ul style="margin-top:0;margin-bottom:0;padding-inline-start:48px;"><li dir="ltr" style="list-style-type:disc;font-size:11pt;" aria-level="1"><p dir="ltr" style="line-height:1.38;margin-top:0pt;margin-bottom:0pt;" role="presentation"><span style="font-size:11pt;font-weight:400;white-space:pre-wrap;">Item</span></p></li></ul></b><br class="Apple-interchange-newline">`;

const WEB_PAGE_HTML = `<meta charset='utf-8'><h1 style="color: rgb(32, 33, 36); font-family: Georgia;">Urban growth</h1><div class="lead" style="font-size: 18px;"><p onclick="alert(1)">Most people now live in <a href="https://example.org/cities" style="color: blue;">cities</a>, <strong>not villages</strong>.</p><img src="https://example.org/chart.png" alt="chart"><script>alert(2)</script><div>A line<br>and the next</div></div><table><tbody><tr><td>Year</td><td>Share</td></tr></tbody></table><a href="javascript:alert(3)">tricky</a>`;

const blocksOf = (text: string, html: string) => {
  const pasted = pastedContent(text, html, document);
  return pasted && { html: pasted.blocks.map((b) => b.outerHTML), joins: pasted.joins };
};

describe('what a paste brings', () => {
  it.each([
    ['Word', 'Cities grow because people move for work.\r\n\r\nSome argue that this helps.\r\n', WORD_HTML, [
      '<p>Cities grow because people move <b>for work</b>.</p>',
      '<p><i>Some</i> argue that <u>this</u> helps.</p>',
      '<ul><li>Jobs</li><li>Schools</li></ul>',
      '<ol><li>First</li></ol>',
    ]],
    ['Word, as WebKitGTK hands it over', 'Cities grow because people move for work.', WORD_IN_WEBKIT_HTML, [
      '<p>Cities grow because people move <b>for work</b>.</p>',
      '<ul><li>Jobs</li><li>Schools</li></ul>',
      '<ol><li>First</li></ol>',
    ]],
    ['LibreOffice', 'First paragraph\r\n\r\nSecond paragraph.', LIBREOFFICE_HTML, [
      '<p>First paragraph with <b>bold</b>, <i>italic</i> and <u>underlined</u> words.</p>',
      '<p>Second paragraph.</p>',
      '<ol><li>One</li><li>Two</li></ol>',
    ]],
    ['Google Docs', 'Plain and bold\n\nLeaning under\nItem', GOOGLE_DOCS_HTML, [
      '<p>Plain and <b>bold</b></p>',
      '<p><i>Leaning</i><u> under</u></p>',
      '<ul><li>Item</li></ul>',
    ]],
    ['a web page', 'Urban growth\nMost people…', WEB_PAGE_HTML, [
      '<h2>Urban growth</h2>',
      '<p>Most people now live in <a href="https://example.org/cities" rel="noreferrer noopener" target="_blank">cities</a>, <strong>not villages</strong>.</p>',
      '<p>A line<br>and the next</p>',
      '<p>Year Share</p>',
      '<p><a rel="noreferrer noopener" target="_blank">tricky</a></p>',
    ]],
  ])('HTML from %s keeps its paragraphs, lists and formatting, and nothing else', (_name, text, html, blocks) => {
    expect(blocksOf(text, html)).toEqual({ html: blocks, joins: true });
  });

  it.each([
    ['Word\'s plain text: a paragraph per line', 'One.\r\nTwo.\r\nThree.\r\n', ['<p>One.</p>', '<p>Two.</p>', '<p>Three.</p>'], true],
    ['an old Mac\'s line ends', 'One.\rTwo.', ['<p>One.</p>', '<p>Two.</p>'], true],
    ['Word\'s line break inside a paragraph, and the Unicode separators', 'One.\vTwo.\u2028Three.\u2029Four.', ['<p>One.</p>', '<p>Two.</p>', '<p>Three.</p>', '<p>Four.</p>'], true],
    ['markup in plain text stays text', 'a <b>b</b>', ['<p>a &lt;b&gt;b&lt;/b&gt;</p>'], true],
    ['a line break first', '\r\nOne.', ['<p>One.</p>'], false],
  ])('plain text: %s', (_name, text, blocks, joins) => {
    expect(blocksOf(text, '')).toEqual({ html: blocks, joins });
  });

  it('falls back to the plain text when the HTML holds no words', () => {
    expect(blocksOf('chart', '<img src="x.png">')).toEqual({ html: ['<p>chart</p>'], joins: true });
  });

  it.each([[''], ['\r\n\r\n'], ['   ']])('brings nothing for %j', (text) => {
    expect(pastedContent(text, '', document)).toBeNull();
  });
});
