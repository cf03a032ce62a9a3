// Writing a reply: JSON (in UTF-8 or another charset), HTML, plain text or nothing.
import { encodeText } from './charsets.mjs';

/**
 * reply: {status, json} | {status, html} | {status, text, type} | {status} (empty body),
 * with optional headers. `charset` is the charset fault, if any: it re-encodes a JSON body.
 */
export function send(res, reply, { cors = {}, charset = null } = {}) {
  const headers = { ...cors, ...reply.headers, 'Cache-Control': 'no-store' };
  let body = Buffer.alloc(0);
  if ('json' in reply) {
    const text = JSON.stringify(reply.json);
    if (charset) {
      body = encodeText(text, charset.charset, { bom: charset.bom });
      const declared = charset.declare ?? charset.charset;
      headers['Content-Type'] = declared === 'none' ? 'application/json' : `application/json; charset=${declared}`;
    } else {
      body = Buffer.from(text, 'utf8');
      headers['Content-Type'] = 'application/json; charset=utf-8';
    }
  } else if ('html' in reply) {
    body = Buffer.from(reply.html, 'utf8');
    headers['Content-Type'] = 'text/html; charset=utf-8';
  } else if ('text' in reply) {
    body = Buffer.from(reply.text, 'utf8');
    headers['Content-Type'] = reply.type ?? 'text/plain; charset=utf-8';
  }
  headers['Content-Length'] = String(body.length);
  res.writeHead(reply.status, headers);
  res.end(body);
}

export function htmlPage(title, message) {
  const escape = (s) => s.replace(/[&<>"]/g, (c) => `&#${c.charCodeAt(0)};`);
  return `<!doctype html>\n<html><head><meta charset="utf-8"><title>${escape(title)}</title></head>\n<body><h1>${escape(title)}</h1><p>${escape(message)}</p></body></html>\n`;
}
