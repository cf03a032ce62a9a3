// pdf-lib and its font engine deflate with pako 1.x, which has no type declarations of its own.
declare module 'pako' {
  const pako: { inflate(data: Uint8Array): Uint8Array };
  export default pako;
}
